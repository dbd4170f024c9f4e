// Does nothing, linked with nothing beyond the C library: the cost of starting a process at all,
// beside which bench/empty_linked.cpp shows what the game's libraries add to every launch.
int main() { return 0; }

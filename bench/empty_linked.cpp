// Does nothing, linked with every library the game links (bench/CMakeLists.txt keeps each of
// them, though nothing here calls them): the cost of starting a process with the game's
// libraries loaded, resolved and initialized, below which no launch of the game can go.
int main() { return 0; }

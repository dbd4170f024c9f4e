#pragma once

#include <cstdint>

// The career ledger (the stat fields of Main, ledger_fields.h): each call counts one thing the
// player did, through the write-through properties, in the same frame as the money it moved, so
// a save holds the ledger and the money of one moment. Sums saturate like money.
namespace ledger {

enum class Fine { Post, DriveThrough, Camera };

// A trip paid at its finish: its pay, its road's build index and its length.
void tripPaid(int32_t pay, int32_t way, float km);
// A trip left before its pay, after `km` driven.
void tripGivenUp(float km);
void fine(Fine kind, int64_t roubles);
// Takes a fine from the money and books what it took (the money saturates at its lower limit).
void charge(Fine kind, int64_t roubles);
void fuel(int64_t roubles);
void repair(int64_t roubles);

}  // namespace ledger

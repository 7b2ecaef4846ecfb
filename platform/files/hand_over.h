#pragma once
// Handing held-back bytes to the operating system, telling in its box each byte that
// fails with the step that put it: for one file inside the file service, and for every
// file before anything shows, at the stop and when the process ends.
#include <cstddef>
#include <cstdint>

#include "platform/files/open_files.h"

namespace platform {

// Hands over the file's held-back bytes. A byte put by an earlier step that fails is
// told now, in its box; one put by the step still running is that step's error.
void hand_over_held_back(OpenFile& file);
// Writes a run of input bytes that passes would copy unchanged, in one call after what
// is held back. A held byte that fails is told by the hand-over that follows, with its
// step; a byte of the run that fails is left to a pass of its own, which tells it.
int64_t write_through(OpenFile& in, int64_t offset, OpenFile& out, const uint8_t* bytes, size_t count);

// Every open file, with what is held back for it: the stop sequence's close.
void file_close_all();

// Before anything is shown: hands over what is held back, telling each byte that fails
// in its error box. Before an error box that waits, the pieces read ahead are also
// forgotten, since the files may change meanwhile.
void file_hand_over_before_show(bool box_waits);
// For a process that ends now, from any thread: takes what is held back away from the
// program thread, which hands nothing over afterwards, and hands it over as far as it
// goes, without boxes and without waiting on a full pipe. False while a hand-over of
// the program thread's is under way (try again).
bool file_flush_for_exit();

}  // namespace platform

#pragma once
// In the browser the data folder lives in memory and is copied to the page's
// IndexedDB to outlast a reload. Whatever writes a file there notes it; the
// frame loop then starts one copy (at most one runs at a time, and a write
// during a copy starts another after it). On the desktop files are already
// on disk and both calls do nothing.
namespace platform::storage {

// A file of the data folder was written, replaced or removed.
void NoteDataWritten();
// Starts a copy to IndexedDB when something was written since the last one.
void SyncDataWritten();

}  // namespace platform::storage

/*
 * Wraps SQLite's default VFS in one that passes calls through and ends the process when a chosen
 * write into a main database file is due. Arm finds the current default, fills g_vfs and registers
 * it in its place. From then on Open puts SQLite's own file object behind a File, and the
 * functions in kMethods reach that object through Real.
 */
#include "platform/CheckpointKill.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>

namespace mg {
namespace {

// The file layer forwards everything to SQLite's own; only a write into a
// main database file counts down. Single-threaded like the store itself.
sqlite3_vfs* g_real = nullptr;
// One count shared by all main database files opened through the layer, not one for each file.
int g_writesLeft = 0;

// base must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts to File
// rely on both having the same address.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // SQLite's own file object, placed right after this one
  bool database;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  // The && keeps other files from using up the count. Armed with 3, the first two database writes
  // go through and the third ends the process before xWrite, so none of its bytes reach the file.
  if (reinterpret_cast<File*>(f)->database && --g_writesLeft == 0) kill(getpid(), SIGKILL);
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), at, page); }

// Entries are positional and must follow the order of sqlite3_io_methods. The leading 3 is the
// interface version, which tells SQLite that the shared-memory calls and Fetch and Unfetch are
// present.
const sqlite3_io_methods kMethods = {
    3,          Close,       Read,     Write,      Truncate,          Sync,        FileSize,
    Lock,       Unlock,      CheckReservedLock,    FileControl,       SectorSize,  DeviceCharacteristics,
    ShmMap,     ShmLock,     ShmBarrier,           ShmUnmap,          Fetch,       Unfetch};

// Rounds the size of File up to a multiple of the strictest standard alignment, so the object
// placed there is aligned. A 24-byte File with 16-byte alignment gives (24 + 15) / 16 * 16 = 32.
constexpr size_t kRealOffset = (sizeof(File) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                               alignof(std::max_align_t);

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // SQLite allocates szOsFile bytes for each file, and Arm has added room there for the inner
  // object, so nothing is allocated or freed here.
  file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
  file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  file->real->pMethods = nullptr;  // a failed open may leave it unset
  int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
  // SQLite calls Close only on a file whose methods are set.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}
// This and the following calls hand over g_real in place of the wrapper's pointer, because
// SQLite's layer expects the structure it was registered with.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return g_real->xFullPathname(g_real, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* name))(void) { return g_real->xDlSym(g_real, lib, name); }
void DlClose(sqlite3_vfs*, void* lib) { g_real->xDlClose(g_real, lib); }

// SQLite keeps the pointer it is given at registration, so this needs static storage.
sqlite3_vfs g_vfs{};

}  // namespace

bool CheckpointKill::Arm(int writes) {
  if (writes <= 0) return true;
  g_writesLeft = writes;
  if (g_real) return true;  // already installed: only the count changes
  // Looking again once installed would find this layer as the default and make it forward to
  // itself, so a set g_real also serves as the installed mark.
  g_real = sqlite3_vfs_find(nullptr);
  if (!g_real) return false;
  // Version 2 covers xCurrentTimeInt64; the system-call hooks of version 3 stay unset.
  g_vfs.iVersion = 2;
  g_vfs.szOsFile = static_cast<int>(kRealOffset) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "mergeling-checkpoint-kill";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default, so databases opened without naming a VFS go through it.
  if (sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK) return true;
  // Cleared so that a later Arm tries the installation again instead of reporting success.
  g_real = nullptr;
  return false;
}

}  // namespace mg

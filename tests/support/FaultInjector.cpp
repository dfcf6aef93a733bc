/*
 * Makes chosen file operations fail on purpose, in SQLite and in the engine's durable file writes.
 * The constructor installs a forwarding VFS as SQLite's default and replaces the engine's write,
 * sync and rename calls; the destructor undoes both. Each operation that can fail passes through
 * Hit, which counts it and checks it against the plan before the real function is called. The plan
 * and the VFS are shared globals, so one injector may exist at a time. A database is affected only
 * if it is opened while the injector lives, since SQLite picks the VFS at opening.
 */
#include "support/FaultInjector.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "engine/core/DurableFile.h"

namespace testing_support {
namespace {

// The planned fault and the counts so far. SQLite's files and the durable file writes share these
// counts, so the nth write may come from either.
struct Plan {
  FaultInjector::Op op = FaultInjector::Op::Write;
  int at = 0;  // 0: no fault planned
  bool andAfter = false;
  int error = 0;  // the errno to report; 0: each call's usual one
  bool fired = false;
  // Indexed by int(op), so the values of Op must stay within 0 to 2.
  int counts[3] = {0, 0, 0};
};
Plan plan;

// True when this operation must fail.
bool Hit(FaultInjector::Op op) {
  // Counted before the decision, so failed operations count too. With op Sync and at 2, the first
  // sync passes and the second fails. After that, andAfter makes operations of every kind fail;
  // without it the third sync passes again.
  const int seen = ++plan.counts[int(op)];
  if (plan.fired && plan.andAfter) return true;
  if (plan.at == 0 || op != plan.op || seen != plan.at) return false;
  plan.fired = true;
  return true;
}

// ---- SQLite: a VFS whose files forward to the real ones except when a fault is due ----

sqlite3_vfs* realVfs = nullptr;

// SQLite allocates this block and knows it only as a sqlite3_file. The member base must stay
// first, because the casts between the two pointer types rely on it.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // allocated right after this struct
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<FaultFile*>(f)->real;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
// Reads are passed on without being counted; only writes, truncations and syncs can fail among the
// file methods.
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xRead(Real(f), b, n, at);
}
// What a failing store call returns: SQLite's own files say SQLITE_FULL for a write the disk
// had no room for, and leave the errno for the other failures to be read.
int StoreFault(int ioError) {
  // With no errno chosen, the caller's own SQLite code is returned and errno is left alone.
  if (plan.error == 0) return ioError;
  errno = plan.error;
  const bool full = plan.error == ENOSPC || plan.error == EDQUOT;
  // ENOSPC turns a failed write into SQLITE_FULL, while a failed truncation or sync keeps its own
  // I/O error code.
  return full && ioError == SQLITE_IOERR_WRITE ? SQLITE_FULL : ioError;
}

int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
  if (Hit(FaultInjector::Op::Write)) return StoreFault(SQLITE_IOERR_WRITE);
  return Real(f)->pMethods->xWrite(Real(f), b, n, at);
}
// A truncation counts as a Write, so it takes a number in the same sequence as the writes.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (Hit(FaultInjector::Op::Write)) return StoreFault(SQLITE_IOERR_TRUNCATE);
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  if (Hit(FaultInjector::Op::Sync)) return StoreFault(SQLITE_IOERR_FSYNC);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory or memory maps, which the store's rollback journal never needs.
const sqlite3_io_methods kMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultFile*>(f);
  // The first byte behind the struct, within the room that szOsFile asks for.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Cleared first, so that an open which fails before setting it is seen as null below.
  file->real->pMethods = nullptr;
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. The table is therefore
  // installed only if the real file has methods to forward to.
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}
// This and the VFS calls below pass realVfs on in place of their first argument, since the real
// functions expect their own VFS.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return realVfs->xDelete(realVfs, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return realVfs->xAccess(realVfs, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return realVfs->xFullPathname(realVfs, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return realVfs->xDlOpen(realVfs, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
  realVfs->xDlError(realVfs, n, out);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* name))(void) {
  return realVfs->xDlSym(realVfs, h, name);
}
void DlClose(sqlite3_vfs*, void* h) {
  realVfs->xDlClose(realVfs, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return realVfs->xRandomness(realVfs, n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return realVfs->xSleep(realVfs, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return realVfs->xCurrentTime(realVfs, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
  return realVfs->xGetLastError(realVfs, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return realVfs->xCurrentTimeInt64(realVfs, out);
}

// SQLite keeps the pointer it is given at registration, so the object must outlive that
// registration.
sqlite3_vfs faultVfs;

// ---- durable file writes ----

ssize_t FaultWrite(int fd, const void* bytes, std::size_t count) {
  // Fails as the system call does, with -1 and errno set; if no error was chosen, the disk appears
  // full.
  if (Hit(FaultInjector::Op::Write)) {
    errno = plan.error ? plan.error : ENOSPC;
    return -1;
  }
  return ::write(fd, bytes, count);
}
int FaultSync(int fd) {
  if (Hit(FaultInjector::Op::Sync)) {
    errno = plan.error ? plan.error : EIO;
    return -1;
  }
  return ::fsync(fd);
}
// Rename faults come only from here; the SQLite side has no operation of that kind.
int FaultRename(const char* from, const char* to) {
  if (Hit(FaultInjector::Op::Rename)) {
    errno = plan.error ? plan.error : EIO;
    return -1;
  }
  return std::rename(from, to);
}
const engine::DurableFileCalls kFaultCalls{FaultWrite, FaultSync, FaultRename};

}  // namespace

FaultInjector::FaultInjector() {
  plan = Plan{};
  realVfs = sqlite3_vfs_find(nullptr);
  // If the default is already faultVfs, another injector is active, and forwarding to it would
  // make the calls recurse without end.
  if (!realVfs || realVfs == &faultVfs) throw std::logic_error("one FaultInjector at a time");
  faultVfs = sqlite3_vfs{};
  // Version 2 of the structure is the one that adds xCurrentTimeInt64.
  faultVfs.iVersion = 2;
  faultVfs.szOsFile = int(sizeof(FaultFile)) + realVfs->szOsFile;
  faultVfs.mxPathname = realVfs->mxPathname;
  faultVfs.zName = "hamster-laps-faults";
  faultVfs.xOpen = Open;
  faultVfs.xDelete = Delete;
  faultVfs.xAccess = Access;
  faultVfs.xFullPathname = FullPathname;
  faultVfs.xDlOpen = DlOpen;
  faultVfs.xDlError = DlError;
  faultVfs.xDlSym = DlSym;
  faultVfs.xDlClose = DlClose;
  faultVfs.xRandomness = Randomness;
  faultVfs.xSleep = Sleep;
  faultVfs.xCurrentTime = CurrentTime;
  faultVfs.xGetLastError = GetLastError;
  faultVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default, so databases opened without naming a VFS go through it.
  sqlite3_vfs_register(&faultVfs, 1);
  engine::SetDurableFileCalls(&kFaultCalls);
}

FaultInjector::~FaultInjector() {
  engine::SetDurableFileCalls(nullptr);
  sqlite3_vfs_unregister(&faultVfs);
  // Registering a VFS again is allowed, and the 1 makes the real one the default once more.
  sqlite3_vfs_register(realVfs, 1);
  plan = Plan{};
}

void FaultInjector::FailAt(Op op, int n, bool andAfter, int error) {
  // The counts restart, so n is measured from this call: 1 is the next operation of that kind, and
  // 0 plans no fault.
  plan = Plan{op, n, andAfter, error, false, {0, 0, 0}};
}

void FaultInjector::Clear() {
  // Also resets the counts and the fired flag, so Count and Fired must be read before this.
  plan = Plan{};
}

bool FaultInjector::Fired() const {
  return plan.fired;
}

int FaultInjector::Count(Op op) const {
  return plan.counts[int(op)];
}

}  // namespace testing_support

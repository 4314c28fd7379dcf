/*
 * Stands between SQLite and its default VFS and notes what each change replaced, so that unsynced
 * changes can be undone as a power cut would lose them. SQLite calls the free functions, which
 * forward to the real file; writes, truncates and syncs first go through Event(), which refuses
 * them once the power is gone. A sync drops the undo records of its file, and RestoreDisk()
 * applies the remaining ones backwards. Open files point at the PowerLossVfs object, so close them
 * before it is destroyed.
 */
#include "support/power_loss_vfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace tw::test {

namespace {

// Set while an instance is registered; the constructor uses it to refuse a second one.
PowerLossVfs* g_active = nullptr;

// The base must stay the first member: SQLite only knows a sqlite3_file pointer, and Shim() casts
// it back to this type.
struct ShimFile {
  sqlite3_file base;
  PowerLossVfs* owner;
  // SQLite keeps the name of a database, journal or log alive until the file closes; it is
  // null for temporary files, whose loss nothing could notice.
  const char* path;
  sqlite3_file* real;
};

// Rounds up to a multiple of 8, so the real file placed behind the shim is aligned: 28 becomes 32,
// and 32 stays 32.
constexpr int kShimSize = (sizeof(ShimFile) + 7) & ~7;

ShimFile* Shim(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Shim(f)->real; }
PowerLossVfs* Owner(sqlite3_vfs* vfs) { return static_cast<PowerLossVfs*>(vfs->pAppData); }

// The bytes in [offset, offset + length) that exist before the file's end.
std::string ReadExisting(sqlite3_file* real, std::int64_t offset, std::int64_t length, std::int64_t size) {
  // For 100 bytes at offset 50 of a 120-byte file this is min(150, 120) - 50 = 70. A range wholly
  // past the end comes out negative and is raised to 0, giving an empty string.
  const std::int64_t n = std::max<std::int64_t>(0, std::min(offset + length, size) - offset);
  std::string out(static_cast<std::size_t>(n), '\0');
  if (n > 0 && real->pMethods->xRead(real, out.data(), static_cast<int>(n), offset) != SQLITE_OK)
    throw std::runtime_error("power-loss VFS: cannot read what a write replaces");
  return out;
}

std::int64_t SizeOf(sqlite3_file* real) {
  sqlite3_int64 size = 0;
  if (real->pMethods->xFileSize(real, &size) != SQLITE_OK)
    throw std::runtime_error("power-loss VFS: cannot size a file");
  return size;
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}

int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  ShimFile* s = Shim(f);
  // Kept until the function returns, so the count, the undo record and the real write belong to
  // one step.
  const auto hold = s->owner->Hold();
  if (!s->owner->Event()) return SQLITE_IOERR_WRITE;
  if (s->path) {
    // Size and old bytes must be read before the real write replaces them. The new bytes are kept
    // as well, for tearing the last write.
    const std::int64_t size = SizeOf(s->real);
    s->owner->Remember({s->path, off, size, ReadExisting(s->real, off, n, size),
                        std::string(static_cast<const char*>(buf), static_cast<std::size_t>(n))});
  }
  return s->real->pMethods->xWrite(s->real, buf, n, off);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  ShimFile* s = Shim(f);
  const auto hold = s->owner->Hold();
  if (!s->owner->Event()) return SQLITE_IOERR_TRUNCATE;
  if (s->path) {
    const std::int64_t before = SizeOf(s->real);
    // Only shrinking loses bytes: going from 100 to 60 saves the 40 bytes from offset 60. The
    // written part is left empty, so a truncate is never torn.
    if (size < before) s->owner->Remember({s->path, size, before, ReadExisting(s->real, size, before - size, before), {}});
  }
  return s->real->pMethods->xTruncate(s->real, size);
}

// The real sync is left out: what is durable is this shim's to say, and the tests run many
// hundreds of stores.
int Sync(sqlite3_file* f, int) {
  ShimFile* s = Shim(f);
  const auto hold = s->owner->Hold();
  if (!s->owner->Event()) return SQLITE_IOERR_FSYNC;
  s->owner->CountSync();
  // From here on the file's earlier changes count as durable and can no longer be undone.
  if (s->path) s->owner->Synced(s->path);
  return SQLITE_OK;
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
// Locking and the other plain forwards are neither counted nor refused, so they go on reaching the
// real file after the power is gone.
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: the log's shared memory passes through; memory-mapped reads are not offered,
// so every read sees what the writes left.
const sqlite3_io_methods kMethods = {
    2,        Close,     Read,           Write,      Truncate,  Sync,   FileSize,
    Lock,     Unlock,    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,   ShmBarrier,     ShmUnmap,   nullptr,   nullptr,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  ShimFile* s = Shim(f);
  // SQLite calls xClose only when the methods are set, so they stay null until the real open has
  // shown that there is something to close.
  s->base.pMethods = nullptr;
  s->owner = Owner(vfs);
  s->path = name;
  // The real file lives in the same block as the shim, right behind it; the constructor's szOsFile
  // reserves the room.
  s->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kShimSize);
  sqlite3_vfs* real = s->owner->real();
  const int rc = real->xOpen(real, name, s->real, flags, outFlags);
  // Closed through the shim only when the real file has methods to close it with.
  if (s->real->pMethods) s->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  PowerLossVfs* owner = Owner(vfs);
  const auto hold = owner->Hold();
  // Asks powerGone() directly, so a delete is refused after the cut but does not count as an
  // event.
  if (owner->powerGone()) return SQLITE_IOERR_DELETE;
  owner->Deleted(name);
  return owner->real()->xDelete(owner->real(), name, syncDir);
}

// The real VFS is passed as the first argument in place of the shim, since its methods expect
// their own object.
#define TW_FORWARD(method, ...) Owner(vfs)->real()->method(Owner(vfs)->real(), __VA_ARGS__)
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) { return TW_FORWARD(xAccess, name, flags, out); }
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) { return TW_FORWARD(xFullPathname, name, n, out); }
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return TW_FORWARD(xDlOpen, name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { TW_FORWARD(xDlError, n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* lib, const char* sym))(void) { return TW_FORWARD(xDlSym, lib, sym); }
void DlClose(sqlite3_vfs* vfs, void* lib) { TW_FORWARD(xDlClose, lib); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return TW_FORWARD(xRandomness, n, out); }
int Sleep(sqlite3_vfs* vfs, int us) { return TW_FORWARD(xSleep, us); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return TW_FORWARD(xCurrentTime, out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) { return TW_FORWARD(xGetLastError, n, out); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) { return TW_FORWARD(xCurrentTimeInt64, out); }
#undef TW_FORWARD

// Puts `bytes` at `offset` and cuts or keeps the file at `size`, on the disk itself.
void Rewrite(const std::string& path, std::int64_t offset, const std::string& bytes, std::int64_t size) {
  // Opened without O_CREAT, so a deleted file is not brought back.
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return;  // deleted since: a delete is the newer state of that name
  // Bytes go in before the length is set. Undoing an append to a 100-byte file has no old bytes to
  // write and just cuts back to 100; a negative size leaves the length alone.
  bool ok = bytes.empty() || ::pwrite(fd, bytes.data(), bytes.size(), offset) == static_cast<ssize_t>(bytes.size());
  if (size >= 0) ok = ok && ::ftruncate(fd, size) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("power-loss VFS: cannot put " + path + " back");
}

}  // namespace

PowerLossVfs::PowerLossVfs() {
  if (g_active) throw std::logic_error("power-loss VFS: one at a time");
  real_ = sqlite3_vfs_find(nullptr);
  if (!real_) throw std::runtime_error("power-loss VFS: SQLite has no default VFS");
  vfs_.iVersion = 2;
  // SQLite allocates this much for each open file: the shim and the real file behind it.
  vfs_.szOsFile = kShimSize + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "tw-power-loss";
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  vfs_.xDlOpen = DlOpen;
  vfs_.xDlError = DlError;
  vfs_.xDlSym = DlSym;
  vfs_.xDlClose = DlClose;
  vfs_.xRandomness = Randomness;
  vfs_.xSleep = Sleep;
  vfs_.xCurrentTime = CurrentTime;
  vfs_.xGetLastError = GetLastError;
  vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
  // The 1 makes this the default VFS, so databases opened without naming one go through it.
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("power-loss VFS: cannot register");
  // Set last, so a constructor that throws does not block the next attempt.
  g_active = this;
}

PowerLossVfs::~PowerLossVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Makes the real VFS the default again for databases opened later.
  sqlite3_vfs_register(real_, 1);
  g_active = nullptr;
}

bool PowerLossVfs::Event() {
  // Refused calls are counted too.
  ++events_;
  return !powerGone();
}

void PowerLossVfs::Synced(const std::string& path) {
  std::erase_if(undo_, [&](const Undo& u) { return u.path == path; });
}

void PowerLossVfs::RestoreDisk(Cut mode) {
  // Newest first, so each file walks back through its own history.
  for (std::size_t i = undo_.size(); i-- > 0;) {
    // If one place went from A to B to C, the newest record puts back B and the older one then A.
    // The other order would leave B.
    const Undo& u = undo_[i];
    Rewrite(u.path, u.offset, u.before, u.sizeBefore);
  }
  // Of the last write, the first half reached the platter before the power went.
  if (mode == Cut::TearLast && !undo_.empty() && undo_.back().written.size() > 1) {
    // Runs after the full rollback: of a 4096-byte write the first 2048 bytes are put down again.
    // The -1 skips the length step, and a one-byte write is not torn.
    const Undo& last = undo_.back();
    Rewrite(last.path, last.offset, last.written.substr(0, last.written.size() / 2), -1);
  }
  // The records are used up, so a second call changes nothing.
  undo_.clear();
}

}  // namespace tw::test

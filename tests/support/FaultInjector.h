#pragma once

namespace testing_support {

// Makes the disk fail on purpose under the preference store (SQLite, through a VFS of its own
// put in as the default) and under durable file writes (the save files of development mode):
// the Nth write, sync or rename from now fails, alone (a passing fault) or with every one after
// it (a power cut at that moment). One at a time; stores must be opened after it is made.
class FaultInjector {
 public:
  enum class Op { Write, Sync, Rename };
  FaultInjector();
  ~FaultInjector();
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  // Counts from zero again; the `n`th `op` (1 = the next) fails, and with `andAfter` every
  // write, sync and rename from then on. `error` is the errno the failures report; 0 leaves the
  // usual ones (a write ENOSPC, a sync or rename EIO in durable files; an I/O error in the
  // store). Under the store ENOSPC or EDQUOT is a full disk (SQLITE_FULL), as SQLite's own
  // files report it.
  void FailAt(Op op, int n, bool andAfter, int error = 0);
  // No more faults; counts from zero again.
  void Clear();
  // Whether the planned fault has happened.
  bool Fired() const;
  // Operations of the kind seen since FailAt or Clear.
  int Count(Op op) const;
};

}  // namespace testing_support

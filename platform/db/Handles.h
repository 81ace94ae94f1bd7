#pragma once
// The registry of live datasets handed around as integer handles (a report
// parameter that names a dataset its caller owns). The owner registers the
// dataset and answers the id; whoever holds the id asks the registry for the
// dataset. No address is ever read from a parameter: an id the registry does
// not hold (never given, or released) raises, naming the id.
//
// Decisions:
// - Ids start at 1 and are never reused within a process, so a released id
//   stays dead; 0 and negatives are never valid.
// - The registry does not own the datasets; the owner releases the id before
//   freeing the dataset (THandleDataSet does it in its destructor).
#include <string>

namespace Db {
class TkClientDataSet;
}

namespace krw::db {

int RegistrarDataSet(Db::TkClientDataSet* ds);
void LiberarDataSet(int id);
// The dataset of a live id; raises rtl::Exception "Handle de dataset
// inválido: <id>" otherwise.
Db::TkClientDataSet& DataSetDoHandle(int id);
bool HandleValido(int id);

// Registers a dataset for the lifetime of the object.
class THandleDataSet {
 public:
  explicit THandleDataSet(Db::TkClientDataSet* ds) : FId(RegistrarDataSet(ds)) {}
  ~THandleDataSet() { LiberarDataSet(FId); }
  THandleDataSet(const THandleDataSet&) = delete;
  THandleDataSet& operator=(const THandleDataSet&) = delete;
  int Id() const { return FId; }

 private:
  int FId;
};

}  // namespace krw::db

/*
 * Wraps a scope in a BEGIN sent only on a connected connection with no open transaction, and
 * commits at destruction only if this object sent it.
 */
#include "store/jet_read_transaction.h"

#include <sqlite3.h>

#include "store/jet_engine.h"

namespace jet {

ReadTransaction::ReadTransaction(Connection& connection) : connection_(connection) {
  if (!connection_.Connected() || connection_.InTransaction()) return;
  begun_ = sqlite3_exec(connection_.Handle(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

ReadTransaction::~ReadTransaction() {
  if (begun_ && connection_.InTransaction()) sqlite3_exec(connection_.Handle(), "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace jet

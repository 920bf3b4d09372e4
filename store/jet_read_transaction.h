// A read transaction for a run of many reading statements.
#pragma once

namespace jet {

class Connection;

// Runs many reading statements as one read transaction: the file is locked
// and checked for changes by others once, not at every statement. Only for
// reads; inside a transaction already begun it adds nothing.
class ReadTransaction {
 public:
  explicit ReadTransaction(Connection& connection);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

 private:
  Connection& connection_;
  bool begun_ = false;
};

}  // namespace jet

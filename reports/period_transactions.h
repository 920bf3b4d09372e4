// The period's transactions read the way the transaction list reads them.
#pragma once

#include <QString>
#include <vector>

#include "store/transaction_list.h"

class Tdm;

// The transaction list's statement: the period's transactions with the name
// of their category, in date order.
extern const QString kTransactionListSql;

// The rows of PeriodStart up to PeriodEnd, in date order, with every column
// the transaction list holds.
std::vector<TTransactionRow> ReadPeriodTransactions(Tdm& dm);

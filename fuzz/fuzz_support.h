// Shared body of the reader fuzz targets: the input becomes a statement file
// with the given extension and is read through ReadStatement, checking what
// every reading must keep. A broken rule aborts, so that the fuzzer keeps the
// input.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzStatementReader(const uint8_t* data, size_t size, const char* extension);

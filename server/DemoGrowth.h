#pragma once
// The demo's business repeated until a database holds a firm's volume: loads,
// orders, items, outgoing notes, titles with their slips and receipts,
// incoming notes and payables copied in the demo's proportions, keys shifted
// and dates a day earlier per copy, so the copies spread over a year. For
// benchmarks and for tests that judge plans on a grown database.
#include <QtGlobal>

struct sqlite3;

namespace zelta::server {

// Copies the demo's rows on the engine's file until it holds about `notes`
// outgoing notes; one transaction. Throws zelta::Exception on an engine error.
void growDemo(sqlite3* db, qint64 notes);

} // namespace zelta::server

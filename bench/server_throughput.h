#pragma once
// Enquiries stored per second by the real server beside their floors, measured in turn so that
// a shared machine's load falls on both sides alike: for each round and each client count, a
// raw loop of durable SQLite inserts, the server on SQLite, pgbench running the server's
// insert, and the server on PostgreSQL, the side that goes first alternating by round. Prints
// each round, then the medians and the median of the rounds' ratios, with counts that do not
// depend on the machine's load: the context switches and CPU time of the server's threads per
// post (of pgbench per transaction, of the insert loop per insert), and the load average; and
// the time of one loopback round trip, which each post makes and its floor does not.

namespace korvane::bench {

// rounds and seconds per run come from KORVANE_BENCH_ROUNDS (5) and KORVANE_BENCH_SECONDS (2);
// KORVANE_BENCH_CLIENTS and KORVANE_BENCH_STORE (SQLite or PostgreSQL), when set, run that one
// client count or store alone.
void measureServerThroughput();

}  // namespace korvane::bench

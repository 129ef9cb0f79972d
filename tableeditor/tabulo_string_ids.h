#pragma once
// String-table ids used by Tabulo's shell.
inline constexpr int kIdsTabuloTitle = 1;  // "Tabulo"

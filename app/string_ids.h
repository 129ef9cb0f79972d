#pragma once
// String-table ids used by the shell.
inline constexpr int kIdsAppTitle = 61921;  // "Brisko Orvia 6.3"
inline constexpr int kIdsReady = 57345;     // "Orvia připraven"

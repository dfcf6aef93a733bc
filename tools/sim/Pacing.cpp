/*
 * Measures the widest gap between progress deeds in a single pass, so the deeds must come in time
 * order.
 */
#include "Pacing.h"

#include <algorithm>

namespace sim {

double LongestWithoutProgress(const std::vector<Deed>& deeds, double from, double until) {
  double last = from, longest = 0;
  for (const Deed& d : deeds) {
    if (d.at < from || d.at > until) continue;
    if (d.what != Did::Merge && d.what != Did::Buy && d.what != Did::OpenBox) continue;
    longest = std::max(longest, d.at - last);
    last = d.at;
  }
  // The stretch after the last deed counts too; with no such deed, the whole window is the answer.
  return std::max(longest, until - last);
}

}  // namespace sim

#pragma once
// Normalising a style list read from a file.

#include "platform/text/string_list.h"

namespace tallyfox {

// The two lines of the set that no one has written yet.
void SetDefaultStyleSet(text::StringList& list);

// Drops every line that is neither a group nor a style line. False when two
// lines or fewer remain. Otherwise renumbers the style lines from the third
// line on (the first group and its first style take no part): each is
// rewritten with its first six values as read (defaults for malformed ones)
// and the rest of the line after them; a StyleIndex of 0 becomes the next
// number above the highest StyleIndex of those lines, in line order.
bool CleanAndRenumberStyles(text::StringList& list);

}  // namespace tallyfox

// The decimal separator of the user's regional settings, as Qt's locale
// knows it (from its own data, so also for a locale the machine has not
// generated): what the desktop gives the number texts. The command line,
// which has no Qt, reads the same separators from LocaleSeparators.h.
#pragma once

// Reads the separator into the number texts (SetDecimalSeparator).
void ReadRegionalSettings();

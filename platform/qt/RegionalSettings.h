// The decimal separator of the user's regional settings, as Qt's locale
// knows it (from its own data, so also for a locale the machine has not
// generated): what the desktop and the command line give the number texts.
// Qt Core alone, so the command line needs no GUI library for it.
#pragma once

// Reads the separator into the number texts (SetDecimalSeparator).
void ReadRegionalSettings();

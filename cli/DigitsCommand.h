// lnchain-cli digits: the correct digits of the fraction against x, as a picture.
#pragma once

class TCommandLine;

void AddDigitsCommand(TCommandLine& commandLine);

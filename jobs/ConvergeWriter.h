// lnchain-cli converge, the writer: the rows as an aligned table for people
// (the reference on top, a legend below) or as comma-separated values with a
// header row for scripts. Errors and digits stay empty where ln(1 + x) is not
// a real number (x <= -1), the textbook's where it faulted.
#pragma once

#include "jobs/ConvergeJob.h"

class TOutputBuffer;

void WriteConvergence(const TConvergence& convergence, TConvergeFormat format, TOutputBuffer& out);

/*
 * Tabulates two continued fractions for ln(1 + x) at one x, a row for each number of links,
 * judging every value against a single reference set once before the loop. The two fractions fail
 * differently: a fault of the program's own ends the whole job, while a textbook fault only leaves
 * its part of the row at the defaults and is collected for the notes.
 */
#include "jobs/ConvergeJob.h"

#include "jobs/JobErrors.h"
#include "computation/LnChainFrac.h"
#include "computation/TextbookFrac.h"
#include "reference/Reference.h"
#include "shortesttext/ShortestText.h"

#include <map>

namespace {

// Fault lists longer than this end in "and n more".
constexpr std::size_t kListedFaults = 12;

// Without a defined reference, Error and Digits keep their defaults, so readers must look at
// HasReference first.
TConvergeValue Judged(Extended value, const TReference& reference)
{
    TConvergeValue judged;
    judged.Value = value;
    if (reference.Defined())
    {
        judged.Error = reference.ErrorOf(value);
        judged.Digits = reference.DigitsOf(value);
    }
    return judged;
}

}  // namespace

TConvergence Converge(const TConvergeRequest& request)
{
    TConvergence result;
    result.X = request.At;
    TReference reference;
    result.HasReference = reference.Set(request.At);
    if (result.HasReference)
        result.Reference = reference.Rounded();
    std::map<std::string, std::vector<std::int32_t>> faults;  // by message
    for (std::int32_t n = 1; n <= request.MaxLinks; ++n)
    {
        TConvergeRow row;
        row.Links = n;
        try
        {
            row.Fraction = Judged(LnChainFrac(n, request.At), reference);
        }
        catch (const EMathError& fault)
        {
            throw TFaultError(std::string(fault.what()) + " at N = " + std::to_string(n) +
                              ", x = " + ShortestText(request.At));
        }
        try
        {
            // If the evaluation throws, neither this assignment nor the flag after it happens, and
            // the row is still appended below.
            row.Textbook = Judged(TextbookLnFrac(n, request.At), reference);
            row.HasTextbook = true;
        }
        catch (const EMathError& fault)
        {
            faults[fault.what()].push_back(n);
        }
        result.Rows.push_back(row);
    }
    // The map yields one note per distinct message, in the messages' sorted order. With 15 faults
    // the list names 12 and ends in "and 3 more".
    for (const auto& [message, links] : faults)
    {
        std::string list;
        for (std::size_t i = 0; i < links.size() && i < kListedFaults; ++i)
            list += (i == 0 ? "" : ", ") + std::to_string(links[i]);
        if (links.size() > kListedFaults)
            list += " and " + std::to_string(links.size() - kListedFaults) + " more";
        result.Notes.push_back("the textbook fraction faulted (" + message + ") at N = " + list +
                               "; its cells are empty there");
    }
    return result;
}

/*
 * Instantiates the shared fraction template for Extended.
 */
#include "computation/LnChainFrac.h"

#include "computation/LnChainFracOf.h"

Extended LnChainFrac(std::int32_t N, Extended X)
{
    return LnChainFracOf(N, X);
}

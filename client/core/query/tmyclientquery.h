// TMyClientQuery: the class of the query objects that the shared data module DM and some forms make
// for themselves. It behaves as TClientQuery; the name tells whose objects they are.
#pragma once

#include "query/tclientquery.h"

class TMyClientQuery : public TClientQuery {
public:
    using TClientQuery::TClientQuery;
};

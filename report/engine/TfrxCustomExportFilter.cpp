/*
 * Keeps the export filter registry in two static vectors. One owns the filters through unique_ptr;
 * the other holds raw pointers in registration order and is the list handed out. Lookup by
 * extension ignores case and returns the first match.
 */
#include "report/engine/TfrxCustomExportFilter.h"

namespace {

std::vector<std::unique_ptr<TfrxCustomExportFilter>>& ownedFilters()
{
    static std::vector<std::unique_ptr<TfrxCustomExportFilter>> filters;
    return filters;
}

std::vector<TfrxCustomExportFilter*>& filterList()
{
    static std::vector<TfrxCustomExportFilter*> filters;
    return filters;
}

} // namespace

const std::vector<TfrxCustomExportFilter*>& frxExportFilters()
{
    return filterList();
}

void frxRegisterExportFilter(std::unique_ptr<TfrxCustomExportFilter> Filter)
{
    // The raw pointer is taken before the move, because Filter is empty afterwards.
    filterList().push_back(Filter.get());
    ownedFilters().push_back(std::move(Filter));
}

TfrxCustomExportFilter* frxExportFilterFor(const QString& Extension)
{
    for (TfrxCustomExportFilter* filter : filterList())
        if (filter->GetDefaultExt().compare(Extension, Qt::CaseInsensitive) == 0)
            return filter;
    return nullptr;
}

/*
 * Rewrites numbered parameters for PostgreSQL: "id = ?1" becomes "id = $1", and a "?" without a
 * digit after it stays.
 */
#include "store/SqlDatabase.h"

#include <cctype>

namespace zubrel::server::sql {

std::string dollarParameters(std::string_view sql) {
    std::string out(sql);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '?' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = '$';
    return out;
}

}  // namespace zubrel::server::sql

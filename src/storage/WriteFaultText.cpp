/*
 * Turns an errno from a failed write into a reason and a remedy for the player, in Slovenian when
 * sl is set and in English otherwise. Both texts switch on the cause that writeCause() gives, so a
 * new cause needs a case in each.
 */
#include "storage/WriteFaultText.h"

#include <cstring>

#include "platform/Files.h"

namespace zubrel {

std::string writeFaultReason(int error, bool sl) {
    switch (writeCause(error)) {
        case WriteCause::DiskFull:
            return sl ? "disk je poln" : "the disk is full";
        case WriteCause::ReadOnly:
            return sl ? "disk je samo za branje" : "the disk is read-only";
        case WriteCause::Permission:
            return sl ? "ni dovoljenja za pisanje" : "there is no permission to write there";
        case WriteCause::Missing:
            return sl ? "mape ni" : "the folder is missing";
        // An unnamed cause leaves the switch for the text below, which carries the number and the
        // system's wording.
        case WriteCause::Other:
            break;
    }
    // the system's own words, which have no Slovenian
    return (sl ? "sistemska napaka " : "system error ") + std::to_string(error) + " (" +
           std::strerror(error) + ")";
}

std::string writeFaultRemedy(int error, bool sl) {
    switch (writeCause(error)) {
        case WriteCause::DiskFull:
            return sl ? "Sprosti nekaj prostora na disku" : "Free some space on the disk";
        case WriteCause::ReadOnly:
            return sl ? "Omogoči pisanje na disk" : "Make the disk writable";
        case WriteCause::Permission:
            return sl ? "Dovoli pisanje v mapo" : "Allow writing to the folder";
        case WriteCause::Missing:
            return sl ? "Ponovno ustvari mapo" : "Create the folder again";
        case WriteCause::Other:
            break;
    }
    return sl ? "Preveri disk" : "Check the disk";
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "/data/a/x.sav" gives "/data/a"; a path with no slash, or with just a leading one, comes
    // back whole.
    return slash == std::string::npos || slash == 0 ? path : path.substr(0, slash);
}

}  // namespace zubrel

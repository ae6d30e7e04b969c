#pragma once

#include <string>
#include <utility>

//! What a writer gives back: whether the file is in place, and if not, why.
struct WriteResult
{
    bool ok = false;    //!< the whole file is written and in place
    std::string reason; //!< the failing step and the system's word for it; empty when ok

    //! The file is in place.
    static WriteResult done() { return WriteResult{true, std::string()}; }
    //! Nothing was put in place, for this reason.
    static WriteResult failed(std::string why) { return WriteResult{false, std::move(why)}; }
};

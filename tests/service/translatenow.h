// A translation by one engine, waited for: the engine's event loop runs
// here until its outcome comes (from the loop or from a worker thread).
#pragma once

#include "service/translator.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <string_view>

namespace tolkoran::testing {

inline service::Outcome TranslateNow(service::Translator& engine, std::string_view pairCode,
                                     std::string_view text) {
    boost::asio::io_context io;
    auto busy = boost::asio::make_work_guard(io);
    service::Outcome result{service::Outcome::Kind::Failed, "no outcome"};
    engine.Translate(
        pairCode, text, io.get_executor(),
        [&](service::Outcome outcome) {
            boost::asio::post(io, [&, outcome = std::move(outcome)] {
                result = outcome;
                busy.reset();
            });
        },
        nullptr);
    io.run();
    return result;
}

} // namespace tolkoran::testing

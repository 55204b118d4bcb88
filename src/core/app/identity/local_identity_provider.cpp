/*
 * Answers queued identity requests from a small text file, creating it when it is missing or
 * yields no identifier. GetAppId only stores the callback; Deliver takes the callbacks in order of
 * arrival and reads the file anew for each, so later requests find what the first one wrote. A
 * failed write reaches the requester as an onError text.
 */
#include "core/app/identity/local_identity_provider.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Tolvan::Application::Identity {

namespace {

std::string RandomId() {
    std::random_device entropy;
    std::string id;
    // Zero padding keeps each draw at eight digits, so 0x1a2b adds "00001a2b" and the length stays
    // fixed.
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", static_cast<unsigned>(entropy()));
    return id;
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

LocalIdentityProvider::LocalIdentityProvider(const std::filesystem::path& dataFolder,
                                             std::function<std::string()> makeId)
    : file_(dataFolder / kFileName), makeId_(makeId ? std::move(makeId) : RandomId) {}

void LocalIdentityProvider::GetAppId(Callback callback) {
    queue_.push_back(std::move(callback));
}

void LocalIdentityProvider::Deliver() {
    while (!queue_.empty()) {
        // Taken off the queue before it is called, so a callback may queue another request; this
        // same loop then answers it.
        Callback callback = std::move(queue_.front());
        queue_.pop_front();
        try {
            std::string id = ReadOrCreate();
            if (callback.onSuccess)
                callback.onSuccess(std::move(id));
        } catch (const std::exception& error) {
            if (callback.onError)
                callback.onError(std::string(error.what()));
        }
    }
}

std::string LocalIdentityProvider::ReadOrCreate() {
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::ifstream in(file_);
        std::string id;
        std::getline(in, id);
        id = Trim(id);
        // An empty or blank first line counts as no identifier: a new one is made and replaces the
        // file.
        if (!in.bad() && !id.empty())
            return id;
    }
    std::string id = makeId_();
    // Written beside and renamed, so a crash never leaves half an identifier.
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, since Windows refuses to rename a
        // file that is still open this way.
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        out.flush();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file_, ec);
    if (ec)
        throw std::runtime_error("cannot keep " + file_.string() + ": " + ec.message());
    return id;
}

}  // namespace Tolvan::Application::Identity

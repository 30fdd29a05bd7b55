// Translation by a remote Apertium APy server: its pair list gives the
// routes (by the same rules as for local modes), a direct route goes to its
// /translate, a longer one to /translateChain.
#pragma once

#include "service/routes/modes.h"
#include "service/remote/remoteengine.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tolkoran::service {

// The translation from an answer of /translate or /translateChain, or (false)
// a message for the user built from APy's error answer.
struct ApyReply {
    bool ok = false;
    std::string text;
};
ApyReply ReadTranslateAnswer(int status, std::string_view body);

// The directions of a /listPairs answer as "source-target" names, in the
// form the router takes. False, with `error`, when the answer is no list.
bool ReadPairList(int status, std::string_view body, std::vector<std::string>& names,
                  std::string& error);

class ApyClient : public RemoteEngine {
public:
    ApyClient(RemoteOptions options, WorkerPool& workers);

    // Sends the document to the server's own document endpoint,
    // /translateDoc, whose answer is the translated document. The pair must
    // be one of the server's direct pairs: its document translation does
    // not chain pairs.
    ForwardedDocument ForwardDocument(const DocumentToForward& document) override;

protected:
    bool FetchPairs(std::vector<std::string>& codes, std::string& error) override;
    bool Has(std::string_view pairCode) const override;
    Outcome Send(std::string_view pairCode, std::string_view text, bool& down) override;
    std::string Describe() const override;

private:
    std::shared_ptr<const Router> CurrentRouter() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const Router> m_router; // null until the pair list has been read
};

} // namespace tolkoran::service

/*
 * Decides whether a request may use the service, and reads the parts of HTTP that this depends on.
 * IsOwnHost, CrossSiteReason and UnauthorisedReason judge plain strings; CheckHost, CrossSite and
 * CheckSecret take the fields from a request and hand them over. Where a check returns an
 * optional, an empty one means no objection, and a value is the refusal or, for the form's address
 * with the right key, a redirect. PlaceOf supplies the addresses that CheckHost and CrossSite
 * compare with. The remaining functions split targets and turn framing and read errors into a
 * status and a sentence.
 */
#include "service/http/policy.h"

#include "protocol/ascii.h"
#include "protocol/servicefile.h"
#include "protocol/wire.h"
#include "service/http/endpoints.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace tolkoran::service {

namespace http = boost::beast::http;

// Removes the port, then compares what is left with the loopback names and the own address. On
// port 8080, "LocalHost:8080" becomes "localhost" and passes, while "localhost" alone fails; on
// port 80 both "localhost" and "localhost:80" pass. The own address is compared as given, so it
// must come in lower case and without brackets.
bool IsOwnHost(std::string_view host, std::string_view ownAddress, unsigned short port) {
    // Kept in a named string because `name` is a view into it.
    const std::string lower = AsciiLower(host);
    const std::string suffix = ":" + std::to_string(port);
    std::string_view name = lower;
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        name.remove_suffix(suffix.size());
    else if (port != 80)
        return false;
    if (name == "localhost" || name == "127.0.0.1" || name == "[::1]")
        return true;
    // The length test comes first: it guarantees that `name` is long enough for front, back and
    // substr. An own address of "fe80::1" (7 characters) matches only the 9 characters
    // "[fe80::1]".
    if (ownAddress.find(':') != std::string_view::npos) // IPv6, written in brackets
        return name.size() == ownAddress.size() + 2 && name.front() == '[' &&
               name.back() == ']' && name.substr(1, ownAddress.size()) == ownAddress;
    // Without the test for empty, an empty host on port 80 would equal an unset own address and
    // pass.
    return !ownAddress.empty() && name == ownAddress;
}



// The three tests are independent and the first that fails gives the reason. A nullopt argument
// skips its test, so a caller must pass an empty content type, not nullopt, for a POST that names
// none.
std::optional<std::string> CrossSiteReason(std::optional<std::string_view> origin,
                                           std::optional<std::string_view> fetchSite,
                                           std::optional<std::string_view> postContentType,
                                           std::string_view ownAddress, unsigned short port) {
    if (origin) {
        const std::string value = AsciiLower(TrimAscii(*origin));
        constexpr std::string_view scheme = "http://";
        // The Origin "null", which browsers send for sandboxed pages among others, lacks the
        // scheme and is refused here, as is an https origin. Comparing from position 0 is valid
        // for a value shorter than the scheme.
        if (value.compare(0, scheme.size(), scheme) != 0 ||
            !IsOwnHost(std::string_view(value).substr(scheme.size()), ownAddress, port))
            return "This service translates only for the Tolkoran program and its own form; "
                   "a page from \"" +
                   std::string(TrimAscii(*origin)) + "\" may not use it.";
    }
    if (fetchSite) {
        const std::string value = AsciiLower(TrimAscii(*fetchSite));
        // The other values browsers send, "same-origin" and "none" (an address the user opened),
        // pass, and so does a request without the field.
        if (value == "cross-site" || value == "same-site")
            return "This service translates only for the Tolkoran program and its own form, "
                   "not for a page of another site (Sec-Fetch-Site: " +
                   value + ").";
    }
    if (postContentType) {
        // Parameters are cut off before comparing, so "multipart/form-data; boundary=x" counts as
        // "multipart/form-data". Without a semicolon, find gives npos and substr takes the whole
        // value.
        const std::string type = AsciiLower(TrimAscii(postContentType->substr(0, postContentType->find(';'))));
        if (type != "application/x-www-form-urlencoded" && type != "multipart/form-data")
            return "A translation is posted as form data (Content-Type "
                   "application/x-www-form-urlencoded), not as \"" +
                   std::string(TrimAscii(*postContentType)) + "\".";
    }
    return std::nullopt;
}

// An empty secret matches nothing; without that test an empty text would pass, as comparing zero
// bytes reports equality. Equal lengths also keep the comparison inside both buffers.
bool SecretMatches(std::string_view text, std::string_view secret) {
    // The length of a secret is no secret; its digits are compared by
    // OpenSSL's constant-time comparison.
    return !secret.empty() && text.size() == secret.size() &&
           CRYPTO_memcmp(text.data(), secret.data(), secret.size()) == 0;
}

std::string FormCookieName(unsigned short port) {
    // A browser sends a cookie of 127.0.0.1 to every port there: the port
    // in the name keeps two services of the user apart.
    return "tolkoran-" + std::to_string(port);
}

// Either carrier is enough: a wrong bearer key does not end the search, and the cookies are still
// tried. `offered` only chooses between the two endings of the refusal. An empty secret refuses
// everyone, so this is for a service that has one.
std::optional<std::string> UnauthorisedReason(std::optional<std::string_view> authorization,
                                              std::optional<std::string_view> cookies,
                                              std::string_view secret, unsigned short port) {
    const std::string refusal =
        "This service answers only the Tolkoran program that started it and the browser form "
        "opened through the address in its user's runtime folder; ";
    bool offered = false;
    if (authorization) {
        const std::string_view value = TrimAscii(*authorization);
        constexpr std::string_view bearer = "bearer ";
        // The scheme's name is matched without regard to case, the key exactly. Another scheme, or
        // "Bearer" with nothing after it, does not count as offering a key.
        if (value.size() > bearer.size() && AsciiLower(value.substr(0, bearer.size())) == bearer) {
            offered = true;
            if (SecretMatches(TrimAscii(value.substr(bearer.size())), secret))
                return std::nullopt;
        }
    }
    if (cookies) {
        const std::string name = FormCookieName(port) + "=";
        std::string_view rest = *cookies;
        // Takes one cookie per round. From "a=1; b=2", the first round reads "a=1" and leaves "
        // b=2", whose space is trimmed in the next round. After the last cookie, end + 1 would
        // exceed the length, so it is clamped: remove_prefix beyond the end is undefined.
        while (!rest.empty()) {
            const auto end = std::min(rest.find(';'), rest.size());
            const std::string_view cookie = TrimAscii(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
            // `name` includes the equals sign, so "tolkoran-80=" does not match a cookie called
            // "tolkoran-8080". A cookie with the right name but a wrong key does not stop the
            // loop, because a later one may still fit.
            if (cookie.substr(0, std::min(cookie.size(), name.size())) != name)
                continue;
            offered = true;
            if (SecretMatches(cookie.substr(name.size()), secret))
                return std::nullopt;
        }
    }
    return refusal + (offered ? "the request's key is not this service's." : "the request carries no key.");
}

// Gives 64 lower-case hex digits for the 32 bytes of the digest, or an empty string when OpenSSL
// reports a failure.
std::string SecretProof(std::string_view secret, std::string_view challenge) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(challenge.data()), challenge.size(), digest,
              &size))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        // The high half of the byte goes first: 0xA7 becomes "a" and then "7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

Target SplitAbsolute(std::string_view target) {
    constexpr std::string_view scheme = "http://";
    if (target.size() < scheme.size() || AsciiLower(target.substr(0, scheme.size())) != scheme)
        return {std::nullopt, target};
    target.remove_prefix(scheme.size());
    const std::size_t end = target.find_first_of("/?");
    if (end == std::string_view::npos)
        return {target, "/"};
    return {target.substr(0, end), target.substr(end)};
}

// Why a request's Transfer-Encoding cannot be read, or nothing: a body is
// framed by "chunked" alone, which must be the last coding (anything after
// it would leave the body's end to the connection's, RFC 9112 6.3).
std::optional<std::pair<int, std::string>> TransferEncodingFault(std::string_view value) {
    // Collects the codings in lower case and skips empty list items, so ", Chunked," counts as
    // "chunked" alone and passes.
    std::vector<std::string> codings;
    std::size_t start = 0;
    // A value without a further comma sets start to size + 1, which ends the loop. Start equal to
    // size happens after a trailing comma and is still a valid position for substr.
    while (start <= value.size()) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string coding = AsciiLower(TrimAscii(value.substr(start, comma - start)));
        if (!coding.empty())
            codings.push_back(coding);
        start = comma + 1;
    }
    // The last coding is judged before the number of them: "chunked, gzip" has no readable end and
    // gets 400, while "gzip, chunked" is framed properly but needs a decoder and gets 501.
    if (codings.empty() || codings.back() != "chunked")
        return std::make_pair(400, "The request's Transfer-Encoding \"" + std::string(value) +
                                       "\" does not end in \"chunked\", so its body has no end.");
    if (codings.size() > 1)
        return std::make_pair(501, "The service reads bodies sent with Transfer-Encoding "
                                   "\"chunked\" only, not \"" +
                                       std::string(value) + "\".");
    return std::nullopt;
}


Place PlaceOf(const std::string& ownAddress, unsigned short port,
              const boost::asio::ip::tcp::socket& socket) {
    Place place{ownAddress, {}, port};
    boost::system::error_code ec;
    const auto own = boost::asio::ip::make_address(ownAddress, ec);
    if (ec || own.is_unspecified()) {
        const auto local = socket.local_endpoint(ec);
        if (!ec)
            place.localAddress = local.address().to_string();
    }
    return place;
}

std::string_view PathOf(boost::beast::string_view target) {
    return SplitTarget(SplitAbsolute(std::string_view(target.data(), target.size())).pathAndQuery)
        .path;
}

// The errors with an answer of their own must be tested before the category, which takes in
// Beast's other HTTP errors and would turn them into a general 400.
std::optional<std::pair<int, std::string>> ReadFault(const boost::beast::error_code& ec,
                                                     std::size_t maxHeader, std::size_t maxField,
                                                     std::size_t maxBody, std::string_view path) {
    if (ec == http::error::header_limit)
        return std::make_pair(431, "The request's header is too large: at most " +
                                       std::to_string(maxHeader / 1024) + " KiB in all and " +
                                       std::to_string(maxField / 1024) + " KiB a field.");
    if (ec == http::error::body_limit)
        return std::make_pair(413, TooLargeText(path, maxBody));
    if (ec == http::error::buffer_overflow)
        return std::make_pair(400, std::string("The request's chunk extensions or trailer fields "
                                               "are too long."));
    // Beast's HTTP errors share one category, so any of them, here bad_target, serves to recognise
    // it. The two excluded codes belong to it too but mean that the client closed the connection,
    // early or between requests. Time-outs and socket errors have other categories and fall
    // through to nothing.
    if (ec.category() == boost::beast::error_code(http::error::bad_target).category() &&
        ec != http::error::end_of_stream && ec != http::error::partial_message)
        return std::make_pair(400, "The HTTP request cannot be read: " + ec.message() + ".");
    return std::nullopt;
}

// The Host field must be present even when an absolute target brings its own authority, which is
// then the one compared. A missing field keeps the caller's keepAlive, whereas a foreign name is
// answered with false in its place.
std::optional<Reply> CheckHost(const HttpRequest& request, std::optional<std::string_view> authority,
                               const Place& place, bool keepAlive) {
    const auto field = FieldOf(request, http::field::host);
    if (!field)
        return ErrorReply(400, "The request has no Host header.", keepAlive);
    const std::string_view host = authority ? *authority : *field;
    // Listening on all addresses: the one this connection came to will do.
    if (IsOwnHost(host, place.ownAddress, place.port) ||
        (!place.localAddress.empty() && IsOwnHost(host, place.localAddress, place.port)))
        return std::nullopt;
    const std::string port = std::to_string(place.port);
    return ErrorReply(421,
                      "This service answers only requests addressed to it as localhost:" + port +
                          ", 127.0.0.1:" + port + " or its own address, not as \"" +
                          std::string(host) + "\".",
                      false);
}

std::optional<Reply> CheckSecret(const HttpRequest& request, std::string_view path,
                                 std::string_view query, std::string_view secret,
                                 unsigned short port, bool keepAlive,
                                 std::vector<std::pair<std::string, std::string>>& fields) {
    // A key in the address counts only for a GET of the form's path. A query that does not parse,
    // or has no key, goes on to the ordinary check below.
    if (path == kFormPath && request.method() == http::verb::get && !query.empty()) {
        const Form form = ParseForm(query);
        if (const auto key = form.Ok() ? form.Get("key") : std::nullopt) {
            // A wrong key in the address is refused at once, even if the request also has a valid
            // cookie.
            if (!SecretMatches(*key, secret))
                return ErrorReply(403,
                                  "The address's key is not this service's; the service's "
                                  "address file in the runtime folder has the right one.",
                                  false);
            // ErrorReply provides the body and the status, and the assignment replaces the whole
            // list of extra fields. HttpOnly hides the cookie from scripts, and SameSite=Strict
            // stops the browser from sending it with requests that other sites start. Without an
            // expiry it lasts for the browser session. The last two fields keep the answer out of
            // caches and the address with the key out of Referer.
            Reply reply = ErrorReply(303, "The form is at /.", keepAlive);
            reply.fields = {{"Location", std::string(kFormPath)},
                            {"Set-Cookie", FormCookieName(port) + "=" + std::string(secret) +
                                               "; Path=/; HttpOnly; SameSite=Strict"},
                            {"Cache-Control", "no-store"},
                            {"Referrer-Policy", "no-referrer"}};
            return reply;
        }
    }
    if (const auto reason = UnauthorisedReason(FieldOf(request, http::field::authorization),
                                               FieldOf(request, http::field::cookie), secret, port))
        return ErrorReply(403, *reason, false);
    // The program asks the service it finds to prove that it knows the
    // secret, before it sends it anything to translate.
    const auto challenge = FieldOf(request, kChallengeField);
    // Reached only after the secret was accepted. A challenge over 256 bytes is passed over
    // without an error: the request proceeds, but its answer carries no proof.
    if (challenge && challenge->size() <= 256)
        fields.emplace_back(std::string(kProofField), SecretProof(secret, *challenge));
    return std::nullopt;
}

std::optional<std::string> CrossSite(const HttpRequest& request, const Place& place) {
    std::optional<std::string_view> postType;
    // A POST without a Content-Type becomes an empty type, which CrossSiteReason refuses; other
    // methods leave nullopt and skip that test.
    if (request.method() == http::verb::post)
        postType = FieldOf(request, http::field::content_type).value_or(std::string_view());
    const auto origin = FieldOf(request, http::field::origin);
    const auto site = FieldOf(request, "Sec-Fetch-Site");
    auto reason = CrossSiteReason(origin, site, postType, place.ownAddress, place.port);
    // Listening on all addresses: the one this connection came to will do.
    if (reason && origin && !place.localAddress.empty() &&
        !CrossSiteReason(origin, site, postType, place.localAddress, place.port))
        reason.reset();
    return reason;
}

} // namespace tolkoran::service

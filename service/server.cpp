#include "service/server.h"

#include "protocol/pairs.h"
#include "service/form.h"
#include "service/page.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <array>
#include <memory>
#include <optional>

namespace tolkoran::service {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

TranslateRequest ReadTranslateRequest(std::string_view formData) {
    TranslateRequest request;
    const Form form = ParseForm(formData);
    if (!form.ok()) {
        request.status = 400;
        request.error = "The request is malformed: " + form.error + ".";
        return request;
    }
    const auto langPair = form.Get(kKeyLangPair);
    const auto text = form.Get(kKeyText);
    if (!langPair || !text) {
        request.status = 400;
        request.error = "The request lacks the \"" +
                        std::string(!langPair ? kKeyLangPair : kKeyText) +
                        "\" key; it needs both \"langpair\" and \"text\".";
        return request;
    }
    request.langPair = *langPair;
    request.text = SanitizeText(*text);
    return request;
}

class Server::Session : public std::enable_shared_from_this<Server::Session> {
public:
    Session(Server& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
        ++server_.connections_;
    }
    ~Session() { --server_.connections_; }

    void Start() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadHeader(); });
    }

private:
    using Response = http::response<http::string_body>;

    void ReadHeader() {
        parser_.emplace();
        // A GET carries the whole form in its target.
        parser_->header_limit(static_cast<std::uint32_t>(server_.options_.maxBody + 8192));
        parser_->body_limit(server_.options_.maxBody);
        stream_.expires_after(server_.options_.headerTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnHeader(ec); });
    }

    void OnHeader(beast::error_code ec) {
        if (ec)
            return OnReadError(ec);
        stream_.expires_after(server_.options_.bodyTimeout);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
    }

    void OnReadError(beast::error_code ec) {
        if (ec == http::error::body_limit || ec == http::error::header_limit)
            return SendPage(413, TooLargeMessage(server_.options_.maxBody), false);
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::eof || ec == net::error::connection_reset ||
            ec == net::error::operation_aborted || ec == net::error::broken_pipe)
            return Close();
        if (ec.category() == beast::error_code(http::error::bad_target).category())
            return SendPage(400, "The HTTP request cannot be read: " + ec.message() + ".", false);
        Close();
    }

    void OnRead(beast::error_code ec) {
        if (ec)
            return OnReadError(ec);
        const auto& req = parser_->get();
        keepAlive_ = req.keep_alive();
        version_ = req.version();
        const std::string_view target(req.target().data(), req.target().size());
        const auto question = target.find('?');
        const std::string_view path = target.substr(0, question);
        const std::string_view query =
            question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
        if (path == "/") {
            if (req.method() != http::verb::get)
                return SendPage(405, "The form is fetched with GET.", keepAlive_);
            return Send(200, RenderFormPage({}), keepAlive_);
        }
        if (path != kTranslatePath)
            return SendPage(404,
                            "There is nothing at \"" + std::string(path) +
                                "\"; translations are requested at " + std::string(kTranslatePath) +
                                ".",
                            keepAlive_);
        std::string_view form;
        if (req.method() == http::verb::get)
            form = query;
        else if (req.method() == http::verb::post)
            form = req.body();
        else
            return SendPage(405, "Translations are requested with GET or POST.", keepAlive_);
        if (req.method() == http::verb::get) {
            // A browser's visit without a text gets the form, with the pair
            // it names chosen.
            const Form fields = ParseForm(form);
            if (fields.ok() && !fields.Get(kKeyText))
                return Send(200,
                            RenderFormPage({{}, fields.Get(kKeyLangPair).value_or(std::string())}),
                            keepAlive_);
        }
        TranslateRequest request = ReadTranslateRequest(form);
        if (request.status != 200)
            return SendPage(request.status, request.error, keepAlive_);
        request_ = std::move(request);

        // The translation blocks; it runs on a worker and the answer comes
        // back on this connection's strand.
        net::post(server_.workers_, [self = shared_from_this()] {
            const Outcome outcome =
                self->server_.translator_.Translate(self->request_.langPair, self->request_.text);
            net::post(self->stream_.get_executor(), [self, outcome] { self->Answer(outcome); });
        });
    }

    void Answer(const Outcome& outcome) {
        const FormState form{request_.text, request_.langPair};
        switch (outcome.kind) {
        case Outcome::Kind::Ok:
            return Send(200, RenderResultPage(outcome.text, form), keepAlive_);
        case Outcome::Kind::NotInstalled:
            // No translation, so no result box: the reason goes in the error box.
            return Send(kNotInstalledStatus,
                        RenderErrorPage(kNotInstalledStatus,
                                        NotInstalledMessage(request_.langPair,
                                                            server_.translator_.InstalledProgramPairs()),
                                        &form),
                        keepAlive_);
        case Outcome::Kind::Failed:
            return Send(500, RenderErrorPage(500, outcome.text, &form), keepAlive_);
        case Outcome::Kind::Unavailable:
            return Send(502, RenderErrorPage(502, outcome.text, &form), keepAlive_);
        }
    }

    void SendPage(int status, const std::string& reason, bool keepAlive) {
        Send(status, RenderErrorPage(status, reason), keepAlive);
    }

    void Send(int status, std::string page, bool keepAlive) {
        auto res =
            std::make_shared<Response>(static_cast<http::status>(status), version_ ? version_ : 11);
        res->set(http::field::server, "tolkoran-service");
        res->set(http::field::content_type, "text/html; charset=utf-8");
        res->keep_alive(keepAlive);
        res->body() = std::move(page);
        res->prepare_payload();
        stream_.expires_after(server_.options_.writeTimeout);
        http::async_write(stream_, *res,
                          [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
                              if (ec)
                                  return self->Close();
                              if (!res->keep_alive())
                                  return self->Linger();
                              self->ReadHeader();
                          });
    }

    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    // Closing a socket with unread bytes makes the system reset the
    // connection, and the reset can destroy the answer just sent before the
    // client has read it (a 413 comes while the client still sends its large
    // body). So the sending side is shut first and what the client still
    // sends is read and dropped until it closes too, for a short time at most.
    void Linger() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(kLingerTime);
        Drain();
    }

    void Drain() {
        stream_.async_read_some(net::buffer(drain_),
                                [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                    if (ec)
                                        return self->Close();
                                    self->Drain();
                                });
    }

    static constexpr std::chrono::seconds kLingerTime{5};

    Server& server_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::array<char, 16384> drain_{};
    std::optional<http::request_parser<http::string_body>> parser_;
    TranslateRequest request_; // the one being translated
    bool keepAlive_ = true;
    unsigned version_ = 11;
};

Server::Server(net::io_context& io, Translator& translator, ServerOptions options)
    : io_(io), translator_(translator), options_(std::move(options)), acceptor_(io),
      workers_(static_cast<std::size_t>(options_.workers > 0 ? options_.workers : 1)) {}

Server::~Server() {
    Stop();
}

void Server::Start() {
    const tcp::endpoint endpoint(net::ip::make_address(options_.address), options_.port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(net::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(net::socket_base::max_listen_connections);
    Accept();
}

unsigned short Server::Port() const {
    return acceptor_.local_endpoint().port();
}

void Server::Stop() {
    beast::error_code ignored;
    acceptor_.close(ignored);
    workers_.join();
}

void Server::Accept() {
    acceptor_.async_accept(net::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor_.is_open())
            return;
        if (!ec) {
            if (connections_.load() >= options_.maxConnections) {
                // Over the cap: refuse at once instead of letting it wait.
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                std::make_shared<Session>(*this, std::move(socket))->Start();
            }
        }
        Accept();
    });
}

} // namespace tolkoran::service

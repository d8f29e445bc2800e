#include "platform/curl/CurlHttp.h"

#include <curl/curl.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace zubrel {

namespace {

// One whole gzip member and nothing after it, at most limit bytes decoded. libcurl's own
// decoding takes a member cut short for a whole one, and half a list would reach the screen.
std::optional<std::string> gunzip(std::string_view data, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    std::string out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    int done = Z_OK;
    while (done == Z_OK && out.size() <= limit) {
        const std::size_t had = out.size();
        out.resize(had + (64u << 10));
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + had);
        stream.avail_out = static_cast<uInt>(out.size() - had);
        done = inflate(&stream, Z_NO_FLUSH);
        out.resize(out.size() - stream.avail_out);
        if (done == Z_BUF_ERROR && stream.avail_out != 0) break;  // the input ended early
        if (done == Z_BUF_ERROR) done = Z_OK;
    }
    const bool whole = done == Z_STREAM_END && stream.avail_in == 0 && out.size() <= limit;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

// What a transfer's end means for the player: no answer at all, an answer from a service
// whose identity did not check out, or an answer that was no reply.
HttpFailure failureOf(CURLcode result, long code, bool bodyRead) {
    switch (result) {
        case CURLE_OK:
        case CURLE_WRITE_ERROR:  // the body outgrew its limit: the service did answer
            return bodyRead ? HttpFailure::None : HttpFailure::Answered;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ISSUER_ERROR:
            return HttpFailure::Identity;
        default:
            return code > 0 ? HttpFailure::Answered : HttpFailure::Unreachable;
    }
}

}  // namespace

void CurlHttp::HeaderListFree::operator()(curl_slist* list) const {
    curl_slist_free_all(list);
}
CurlHttp::LibraryUse::LibraryUse() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}
// libcurl counts its starts; the last client to go stops it.
CurlHttp::LibraryUse::~LibraryUse() {
    curl_global_cleanup();
}

CurlHttp::CurlHttp(Config config) : config_(std::move(config)) {
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& [easy, t] : transfers_) {
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(multi_);
}

std::size_t CurlHttp::onData(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * n;
    if (t->body.size() + bytes > t->limit) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

std::size_t CurlHttp::onHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * n;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) t->coding.clear();  // a new reply (after a 100, say)
    constexpr std::string_view kName = "content-encoding:";
    if (line.size() < kName.size()) return bytes;
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind(kName, 0) != 0) return bytes;
    std::string_view value = std::string_view(lower).substr(kName.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.remove_suffix(1);
    t->coding = value;
    return bytes;
}

std::optional<std::string> CurlHttp::decoded(Transfer& t) {
    if (t.coding.empty() || t.coding == "identity") return std::move(t.body);
    if (t.coding == "gzip" || t.coding == "x-gzip") return gunzip(t.body, t.limit);
    return std::nullopt;  // a coding never asked for
}

int CurlHttp::start(const std::string& url, bool post) {
    const int id = nextId_++;
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        if (easy) curl_easy_cleanup(easy);
        failedAtStart_.push_back({id, -1, "", HttpFailure::Unreachable});
        return id;
    }
    auto t = std::make_unique<Transfer>(Transfer{id, "", config_.maxBody, false, "", nullptr});
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, config_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, config_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, config_.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttp::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Zubrel");
    // The service sends its lists gzip-encoded when asked: a fifth of the bytes or less on a
    // phone's network. Decoded here (see gunzip), so libcurl is not asked to.
    t->headers.reset(curl_slist_append(nullptr, "Accept-Encoding: gzip"));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlHttp::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, 0L);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        failedAtStart_.push_back({id, -1, "", HttpFailure::Unreachable});
        return id;
    }
    transfers_.emplace(easy, std::move(t));
    // Get the connection going now rather than at the next frame.
    int running = 0;
    curl_multi_perform(multi_, &running);
    return id;
}

std::vector<HttpReply> CurlHttp::poll() {
    std::vector<HttpReply> out = std::move(failedAtStart_);
    failedAtStart_.clear();
    if (transfers_.empty()) return out;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const auto it = transfers_.find(easy);
        if (it == transfers_.end()) continue;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        Transfer& t = *it->second;
        std::optional<std::string> body;
        if (msg->data.result == CURLE_OK && !t.overflow && code >= 200 && code < 300)
            body = decoded(t);
        const bool ok = body.has_value();
        // A failure keeps the HTTP code when there was one, so it can be told apart; a 2xx
        // whose body broke off or did not decode is a network failure, never a status of 200.
        const bool httpFailed = code > 0 && (code < 200 || code >= 300);
        out.push_back({t.id, ok ? 0 : (httpFailed ? static_cast<int>(code) : -1),
                       ok ? std::move(*body) : "", failureOf(msg->data.result, code, ok)});
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        transfers_.erase(it);
    }
    return out;
}

}  // namespace zubrel

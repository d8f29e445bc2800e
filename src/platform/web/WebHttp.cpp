#include "platform/web/WebHttp.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

namespace zubrel {
namespace {

// One fetch in flight: its id and a hold on the client's shared state.
struct Flight {
    int id;
    std::shared_ptr<WebHttp::Shared> shared;
};

void finish(emscripten_fetch_t* fetch, bool delivered) {
    auto* flight = static_cast<Flight*>(fetch->userData);
    WebHttp::Shared& shared = *flight->shared;
    --shared.running;
    if (!shared.closed) {
        HttpReply reply;
        reply.id = flight->id;
        const int code = fetch->status;
        if (delivered && code >= 200 && code < 300) {
            reply.status = 0;
            reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        } else {
            // No answer at all (refused, offline, blocked) reads as -1, like a failed
            // connection on the desktop.
            reply.status = code > 0 ? code : -1;
        }
        shared.ready.push_back(std::move(reply));
    }
    delete flight;
    emscripten_fetch_close(fetch);
}

void onSuccess(emscripten_fetch_t* fetch) {
    finish(fetch, true);
}
void onError(emscripten_fetch_t* fetch) {
    finish(fetch, false);
}

}  // namespace

WebHttp::WebHttp() : shared_(std::make_shared<Shared>()) {}

WebHttp::~WebHttp() {
    shared_->closed = true;
}

int WebHttp::start(const char* method, const std::string& url) {
    const int id = nextId_++;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.userData = new Flight{id, shared_};
    ++shared_->running;
    emscripten_fetch(&attr, url.c_str());
    return id;
}

std::vector<HttpReply> WebHttp::poll() {
    std::vector<HttpReply> out;
    out.swap(shared_->ready);
    return out;
}

bool WebNetwork::present() const {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

}  // namespace zubrel

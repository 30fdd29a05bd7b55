// The HTTP client's events handed to a service exchange, as the window's
// handlers hand them, for the tests of the exchange and its owners.
#pragma once

#include "net/lhttpclient.h"
#include "ui/serviceexchange.h"

inline void FeedExchange(TLHTTPClientComponent* client, tolkoran::ui::ServiceExchange* exchange) {
    using tolkoran::ui::ServiceExchange;
    QObject::connect(client, &TLHTTPClientComponent::OnInput, exchange,
                     [exchange](TLHTTPClientSocket*, const char* buffer, qint32 size) {
                         exchange->Input(buffer, size);
                     });
    QObject::connect(client, &TLHTTPClientComponent::OnDoneInput, exchange,
                     &ServiceExchange::DoneInput);
    QObject::connect(client, &TLHTTPClientComponent::OnError, exchange,
                     [exchange](const QString& message) { exchange->Error(message); });
    QObject::connect(client, &TLHTTPClientComponent::OnDisconnect, exchange,
                     [](TLSocket* socket) {
                         if (socket)
                             socket->Disconnect();
                     });
}

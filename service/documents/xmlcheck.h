// The XML parts of Office and OpenDocument files checked before a format
// handler reads them and after it writes them.
#pragma once

#include <string>
#include <string_view>

namespace tolkoran::service::documents {

struct XmlCheck {
    // 0: the part may be used; 422 when it must not reach a handler (a
    // document type or entity declarations, another encoding than UTF-8);
    // or a part that is not well-formed XML.
    int status = 0;
    std::string reason; // a phrase for the user: "declares a document type"
    explicit operator bool() const { return status != 0; }
};

// Checks an XML part: UTF-8 only, no DOCTYPE and no declaration of any
// kind (a handler's XML reader would resolve an external entity, reading a
// local file or fetching an address into the translation; Office and
// OpenDocument files never need one), and well-formed: tags nested and
// closed, attributes quoted, every "&" one of XML's five entities or a
// character reference, one root element.
XmlCheck CheckXmlPart(std::string_view xml);

} // namespace tolkoran::service::documents

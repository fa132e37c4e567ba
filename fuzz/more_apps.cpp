// The cross-promotion host's downloads: the version text and the thumbnail list (XML), read as the strip
// and the thumbnail read them, with every link's cache name taken as the cache would take it.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "plugin/moreapps/MoreAppsThumb.h"

#include "engine/base/DataPaths.h"

#include <pugixml.hpp>

#include <memory>
#include <string>

using OvraPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb;

ISLES_FUZZ_TARGET(more_apps) {
    static std::unique_ptr<MoreAppsThumb> thumb = [] {
        fuzz::QuietLogs();
        engine::DataPaths::SetPersistentDataPath(fuzz::Scratch() / "more_apps");
        return std::make_unique<MoreAppsThumb>();
    }();
    const std::string text(fuzz::Text(data, size));
    MoreAppsThumb::ConvertStringtoInt(text);
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return;
    if (thumb->ReadXml(doc)) {
        thumb->BuildPool();
        if (thumb->priorities.size() != static_cast<size_t>(thumb->totalDisplay)) __builtin_trap();
    }
    for (pugi::xpath_node node : doc.select_nodes("//*"))
        for (pugi::xml_attribute attribute : node.node().attributes()) {
            auto name = MoreAppsThumb::CacheName(attribute.value());
            // A cache name never leaves the cache folder.
            if (name && (name->find('/') != std::string::npos || *name == "." || *name == ".."))
                __builtin_trap();
        }
}

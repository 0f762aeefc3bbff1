#pragma once

namespace vell {

struct RuntimeView;

// Embeds a container that was designed into its host, where its control stands already. Its opening
// events wait for the host's.
void EmbedAsDesigned(RuntimeView& container, RuntimeView& host);

}  // namespace vell

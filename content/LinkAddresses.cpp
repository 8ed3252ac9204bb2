/*
 * Fills the three link addresses from the "links" object of one JSON record file, storing each
 * text as it was read.
 */
#include "content/LinkAddresses.h"

#include "platform/engine/Records.h"

LinkAddresses LinkAddresses::Load(const RecordFiles& files) {
  const RecordReader top(File, "", files.Get(File));
  const RecordReader links(File, "links", top.Object("links"));
  LinkAddresses addresses;
  addresses.rateUs = links.String("rateUs");
  addresses.moreGames = links.String("moreGames");
  addresses.privacy = links.String("privacy");
  return addresses;
}

/*
 * Looks up the target and its field again on every read and write, so either may be reassigned at
 * any time without a stale accessor being used.
 */
#include "behaviours/HealthLink.h"

#include "behaviours/HealthLinkFields.h"

float HealthLink::ReadValue() const {
  const Component* component = target.get();
  if (!component) return 0.0f;
  const HealthLinkFields::Field* field = HealthLinkFields::Find(*component, fieldName);
  return field ? field->read(*component) : 0.0f;
}

void HealthLink::WriteValue(float value) const {
  Component* component = target.get();
  if (!component) return;
  if (const HealthLinkFields::Field* field = HealthLinkFields::Find(*component, fieldName)) field->write(*component, value);
}

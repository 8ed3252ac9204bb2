/*
 * Copies an arrow field by field into the package's request, passing zero size and zero alpha
 * through unchanged.
 */
#include "behaviours/IndicatorRecord.h"

#include "platform/packages/DamageIndicatorRequest.h"

DamageIndicatorRequest IndicatorRecord::ToRequest() const {
  DamageIndicatorRequest request;
  request.direction = Direction;
  request.color = Color;
  request.sender = Sender;
  request.size = Size;
  request.showDistance = ShowDistance;
  request.timeToShow = TimeToShow;
  request.pivotSize = PivotSize;
  return request;
}

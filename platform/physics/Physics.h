#pragma once
// The one header the game includes for physics.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/SphereCollider.h"

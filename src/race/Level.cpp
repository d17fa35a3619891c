/*
 * Passes a positive carsPerPool to ReserveCarsInPools at start-up, otherwise does nothing.
 */
#include "race/Level.h"

#include "race/CarSpawnController.h"

void Level::OnStart() {
  if (carsPerPool > 0) ReserveCarsInPools(carsPerPool);
}

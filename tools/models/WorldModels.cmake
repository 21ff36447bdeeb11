# Scenery written under Data/Models/World by make_models.
set(world_models
  Ground.tvm Road.tvm "Road crossing.tvm" Fence.tvm Tree.tvm "Tree large.tvm" Pine.tvm Bush.tvm
  Rock.tvm "Hay bales.tvm" Flowers.tvm Farmhouse.tvm Town.tvm Windmill.tva Paths.tvm Meadows.tvm
  Hedges.tvm "For sale.tvm")

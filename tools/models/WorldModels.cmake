# Scenery written under Data/Models/World by make_models.
set(world_models Ground.tvm)

#include "scene/ModelData.h"

namespace tvscene {

void ModelData::pose(float, std::vector<TV_3DMATRIX>& nodeMatrices) const
{
    nodeMatrices.assign(nodes.size(), TV_3DMATRIX{});
}

std::shared_ptr<const ModelData> loadModelFile(const std::string&, std::string& error)
{
    error = "model loading not ready";
    return nullptr;
}

std::shared_ptr<const ModelData> loadModelMemory(const unsigned char*, std::size_t,
                                                 const std::string&, const std::string&,
                                                 std::string& error)
{
    error = "model loading not ready";
    return nullptr;
}

}  // namespace tvscene

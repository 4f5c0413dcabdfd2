// Stand-ins of the electronic-document texts the invoicing lists show: the words of a
// document's situation and of its emission form.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Function;
using builders::Number;
using builders::Text;

namespace {

struct Descricao {
    const char* codigo;
    const char* texto;
};

const Descricao kSituacoes[] = {{"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizada"},
                                {"C", "Cancelada"},    {"G", "Denegada"},         {"R", "Rejeitada"},
                                {"I", "Inutilizada"}};

const Descricao kFormasEmissao[] = {{"1", "Normal"},
                                    {"2", "Contingência FS"},
                                    {"3", "Contingência SCAN"},
                                    {"4", "Contingência DPEC"},
                                    {"5", "Contingência FS-DA"},
                                    {"6", "Contingência SVC-AN"},
                                    {"7", "Contingência SVC-RS"},
                                    {"9", "Contingência Off-Line"}};

template <std::size_t N>
void Descreve(db::RoutineCall& c, const Descricao (&tabela)[N], const std::string& codigo) {
    for (const Descricao& d : tabela)
        if (codigo == d.codigo) {
            c.result = db::Value(std::string(d.texto));
            return;
        }
}

}  // namespace

void RegisterDocumentosFiscais(db::RoutineRegistry& registry) {
    // Null for a situation it does not know.
    registry.Register(Function("KORVA_NFE.DESCRICAO_SITUACAO", FT::String, {{"P_SITUACAO", FT::String}},
                               [](db::RoutineCall& c) { Descreve(c, kSituacoes, Text(c.Arg(0))); }));
    registry.Register(Function(
        "KORVA_NFE.DESCRICAO_FORMA_EMISSAO", FT::String, {{"P_FORMA_EMISSAO", FT::Float}}, [](db::RoutineCall& c) {
            if (c.Arg(0).IsNull()) return;
            Descreve(c, kFormasEmissao, std::to_string(static_cast<long long>(Number(c.Arg(0)))));
        }));
}

}  // namespace database

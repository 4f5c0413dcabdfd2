#pragma once
// The library's entry points as one table: every name the host or a printing
// window may call, its family and its address. The table and the linker's export
// list are both generated from the entry-point list files (one line per entry
// point, beside its layout), so a name is exported exactly when it is in the table.
//
// A print dispatch never asks the dynamic linker for a configured name: that would
// also find DBSync or any C library function. It looks the name up here, among the
// entry points of the family it prints, and refuses anything else by name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace ui {
class Component;
class Form;
}
namespace db {
class Query;
struct Connection;
}  // namespace db
namespace print {
class TRDprint;
}
class TF_Nota_Faturada;
class TF_Rel_Nota_Avulsa_Certificado_Inspecao;
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;
class TF_Fretes_CTRC;

#define KORVA_EXPORT __attribute__((visibility("default")))

// Families: what each entry point takes, passed unchanged to its layout procedure.
// KORVA_PARAMS_<family> is the parameter list, KORVA_ARGS_<family> the call's.
#define KORVA_PARAMS_nota_saida TF_Nota_Faturada*& F_Nota_Faturada
#define KORVA_ARGS_nota_saida F_Nota_Faturada
#define KORVA_PARAMS_nota_saida_servico ui::Component *Janela, print::TRDprint *RDprint
#define KORVA_ARGS_nota_saida_servico Janela, RDprint
#define KORVA_PARAMS_nota_avulsa ui::Component *Owner, print::TRDprint *RDprint
#define KORVA_ARGS_nota_avulsa Owner, RDprint
#define KORVA_PARAMS_nota_devolucao ui::Component *Owner, print::TRDprint *RDprint
#define KORVA_ARGS_nota_devolucao Owner, RDprint
#define KORVA_PARAMS_certificado_sanitario TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado
#define KORVA_ARGS_certificado_sanitario F_Certificado
#define KORVA_PARAMS_guia_transito TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado
#define KORVA_ARGS_guia_transito F_Certificado
// korvamod's load certificates and transit guides: the load-list window, or the
// standalone one whose items are typed by hand.
#define KORVA_PARAMS_certificado_carga TF_CertificadoInspecao*& Form
#define KORVA_ARGS_certificado_carga Form
#define KORVA_PARAMS_guia_carga TF_CertificadoInspecao*& Form
#define KORVA_ARGS_guia_carga Form
#define KORVA_PARAMS_certificado_avulso TF_CertificadoInspecaoAvulsa*& Form
#define KORVA_ARGS_certificado_avulso Form
#define KORVA_PARAMS_guia_avulsa TF_CertificadoInspecaoAvulsa*& Form
#define KORVA_ARGS_guia_avulsa Form
#define KORVA_PARAMS_duplicata TF_Nota_Faturada*& F_Nota_Faturada
#define KORVA_ARGS_duplicata F_Nota_Faturada
#define KORVA_PARAMS_boleto db::Query *&Titulos, print::TRDprint *&RDprint
#define KORVA_ARGS_boleto Titulos, RDprint
// The freight-bill layouts: the list window, whose selected rows, data set and Imprimir they read.
#define KORVA_PARAMS_ctrc TF_Fretes_CTRC*& F_Fretes_CTRC
#define KORVA_ARGS_ctrc F_Fretes_CTRC

namespace entrypoints {

enum class Familia {
    host,
    nota_saida,
    nota_saida_servico,
    nota_avulsa,
    nota_devolucao,
    certificado_sanitario,
    guia_transito,
    certificado_carga,
    guia_carga,
    certificado_avulso,
    guia_avulsa,
    duplicata,
    boleto,
    ctrc,
};

using Endereco = void (*)();

struct EntryPoint {
    const char* nome;
    Familia familia;
    Endereco endereco;
};

// The function type of each family's entry points.
template <Familia F>
struct Assinatura;
template <>
struct Assinatura<Familia::nota_saida> {
    using Tipo = void(KORVA_PARAMS_nota_saida);
};
template <>
struct Assinatura<Familia::nota_saida_servico> {
    using Tipo = void(KORVA_PARAMS_nota_saida_servico);
};
template <>
struct Assinatura<Familia::nota_avulsa> {
    using Tipo = void(KORVA_PARAMS_nota_avulsa);
};
template <>
struct Assinatura<Familia::nota_devolucao> {
    using Tipo = void(KORVA_PARAMS_nota_devolucao);
};
template <>
struct Assinatura<Familia::certificado_sanitario> {
    using Tipo = void(KORVA_PARAMS_certificado_sanitario);
};
template <>
struct Assinatura<Familia::guia_transito> {
    using Tipo = void(KORVA_PARAMS_guia_transito);
};
template <>
struct Assinatura<Familia::certificado_carga> {
    using Tipo = void(KORVA_PARAMS_certificado_carga);
};
template <>
struct Assinatura<Familia::guia_carga> {
    using Tipo = void(KORVA_PARAMS_guia_carga);
};
template <>
struct Assinatura<Familia::certificado_avulso> {
    using Tipo = void(KORVA_PARAMS_certificado_avulso);
};
template <>
struct Assinatura<Familia::guia_avulsa> {
    using Tipo = void(KORVA_PARAMS_guia_avulsa);
};
template <>
struct Assinatura<Familia::duplicata> {
    using Tipo = void(KORVA_PARAMS_duplicata);
};
template <>
struct Assinatura<Familia::boleto> {
    using Tipo = void(KORVA_PARAMS_boleto);
};
template <>
struct Assinatura<Familia::ctrc> {
    using Tipo = void(KORVA_PARAMS_ctrc);
};

// The table of the entry points linked into this program or library (generated).
std::span<const EntryPoint> Tabela();

// "nota_saida" and so on, as the list files spell the family.
const char* NomeFamilia(Familia familia);

// Exact, case-sensitive match of the trimmed name; null when it is not an entry point.
const EntryPoint* Procura(std::string_view nome);

// The entry point of that family, ready to call. A name that is empty, unknown or of
// another family raises core::Exception naming it.
const EntryPoint& ExigeDaFamilia(std::string_view nome, Familia familia);

template <Familia F>
typename Assinatura<F>::Tipo* DaFamilia(std::string_view nome) {
    return reinterpret_cast<typename Assinatura<F>::Tipo*>(ExigeDaFamilia(nome, F).endereco);
}

// The print entry point the installation configured: a column of KORVA.CONFIG_KORVA
// ("imprime_nota_saida", "imprime_duplicata", "imprime_certificado_inspecao",
// "imprime_guia_transito", "imprime_ctrc") or a bank's KORVA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO.
// Only names of this library's table, of that family, are taken; anything else
// raises core::Exception beginning "Não foi possível executar a impressão" that
// names the setting and the name it holds.
const EntryPoint& ExigeConfigurado(const std::string& coluna, Familia familia);
const EntryPoint& ExigeBoletoDoBanco(std::int64_t codigoBanco);

template <Familia F>
typename Assinatura<F>::Tipo* DaConfiguracao(const std::string& coluna) {
    return reinterpret_cast<typename Assinatura<F>::Tipo*>(ExigeConfigurado(coluna, F).endereco);
}
// The same, null when the setting names no entry point of that family, so the window shows
// its own failure report; the silent abort (and any other error) passes on.
template <Familia F>
typename Assinatura<F>::Tipo* DaConfiguracaoOuNulo(const std::string& coluna) {
    try {
        return DaConfiguracao<F>(coluna);
    } catch (const core::EAbort&) {
        throw;
    } catch (const core::Exception&) {
        return nullptr;
    }
}
inline Assinatura<Familia::boleto>::Tipo* BoletoDoBanco(std::int64_t codigoBanco) {
    return reinterpret_cast<Assinatura<Familia::boleto>::Tipo*>(ExigeBoletoDoBanco(codigoBanco).endereco);
}

// Windows of the host that a scripted session opens in the host's place (a stand-in of
// the host's return list, say): registered by name when the library loads, never
// exported and never reached by a print dispatch. The maker gives a new window.
using CriaJanelaDeRoteiro = ui::Form* (*)();
bool RegistraJanelaDeRoteiro(const char* nome, CriaJanelaDeRoteiro cria);
// Null when no window of that exact name is registered.
CriaJanelaDeRoteiro JanelaDeRoteiro(std::string_view nome);

// Raised by an entry point called before DBSync or after LibExit (set by the
// library's main unit; a program without one has no such check).
void ExigeModuloPronto(const char* entrada);
using VerificaModulo = void (*)(const char* entrada);
void SetVerificaModulo(VerificaModulo verifica);

}  // namespace entrypoints

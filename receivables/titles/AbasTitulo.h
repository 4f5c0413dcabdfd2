#pragma once
// The rules of the title editor's instruction and comment tabs without their windows:
// which buttons an instruction allows, why an instruction is not posted or deleted, who
// may delete a comment. Each answers the refusal the tab shows; none writes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "receivables/titles/TituloReceber.h"

namespace titulos {

// An instruction of the tab's list, as its rules read it.
struct InstrucaoDoTitulo {
    std::int64_t chave = 0, titulo = 0, codigo = 0;
    std::string complemento, situacaoAprovacao;
    bool atualizaTitulo = false, necessitaAprovacao = false;
    bool remetida = false, retornada = false;  // sent in a remittance, answered in a return
    bool devolucaoFinanceira = false;          // made by a financial return
    std::optional<core::TDateTime> criacao;
};

// "Exclui": not for an instruction sent or answered, an empty list or a consultation.
bool PodeExcluirInstrucao(const InstrucaoDoTitulo* atual, bool consulta);
// "Modifica": not on an empty list, nor on an approved instruction of a type needing
// approval while the installation approves (`aprovacaoPagamento` not 0).
bool PodeModificarInstrucao(const InstrucaoDoTitulo* atual, int aprovacaoPagamento);

// Before an instruction is posted: its type, the user's permission, a species change
// (made only in the instruction window), a financial return's instruction and a missing
// complement (when the complement can be typed).
std::optional<RecusaTitulo> RecusaInstrucao(const InstrucaoDoTitulo& i, const std::string& usuario,
                                            bool complementoEditavel);
// Before it is deleted: the user's right and permission, the newest title-changing
// instruction first, a financial return's instruction.
std::optional<RecusaTitulo> RecusaExclusaoInstrucao(const InstrucaoDoTitulo& i, const std::string& usuario);

// The editor's own code check (types visible on titles only); fills the description and
// whether (and how) the type takes a complement.
struct TipoInstrucaoTitulo {
    std::string descricao, tipoComplemento;
    bool temComplemento = false;
};
std::optional<RecusaTitulo> LeInstrucaoVisivel(std::int64_t codigo, const std::string& usuario,
                                               TipoInstrucaoTitulo& tipo);

// A comment may be changed by its author only.
std::optional<RecusaTitulo> RecusaAlteracaoComentario(const std::string& autor, const std::string& usuario);
// And deleted by its author where the company lets authors, or by a collection user of the
// company where it lets others.
std::optional<RecusaTitulo> RecusaExclusaoComentario(std::int64_t empresa, const std::string& autor,
                                                     const std::string& usuario);
// The whole stored comment (the list carries 200 characters).
std::string ComentarioInteiro(std::int64_t id);

// The currencies of the receipts summary: the installation's national and two configured
// foreign ones (symbol empty when not configured), its count of international currencies,
// the foreign currencies the title was received in (0: none) and the title's own index.
struct MoedasTitulo {
    std::int64_t nacional = 0, estrangeira1 = 0, estrangeira2 = 0;
    std::string cifraNacional, cifraEstrangeira1, cifraEstrangeira2;
    int contaMoedaInternacional = 0;
    std::int64_t recebida1 = 0, recebida2 = 0;
    std::int64_t indice = 0;
    std::string cifraIndice;
};

// What the summary shows: the national caption, the foreign panel's caption, whether the
// quotation and foreign panels show, and each foreign "Liquidado" column's caption and
// whether it shows (the columns are the configured currencies' amounts).
struct LegendasMoeda {
    std::string nacional, estrangeira;
    bool exibeEstrangeira = false;
    std::string liquidado1, liquidado2;
    bool exibe1 = false, exibe2 = false;
};

// A foreign "Liquidado" column shows for a currency the title was received in; when it was
// received in none and the installation counts no international currency, for each
// configured foreign currency.
LegendasMoeda Legendas(const MoedasTitulo& m);

}  // namespace titulos

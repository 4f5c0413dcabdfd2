#pragma once
// The vastrel group's standalone invoices, on one pre-printed form design (66 lines at 12
// cpi, the lines per inch as the caller's job has them): vastrel's own form, pomvel's for
// company 3 (every row one higher, services in an area of their own, the withheld taxes) and
// grindel's for company 7 (no number, no instalments, the ISS in its totals). Vastrel's
// entry point sends a selection whose highest company is 3 or 7 wholly to that form.
//
// The items go on over further forms ("A TRANSPORTAR" at the foot of a full item area, "DE
// TRANSPORTE" at the top of the next, asterisks in the boxes of the form left). An invoice
// not printed yet takes its company's next number under the sequence's lock when the job
// prints (vastrel's only while `controla_formulario` reads 0; else it keeps its own), and is
// recorded ('I' with the number and the customer's state, its titles under the number, the
// series at it) only once the job's close said printed, one transaction each; a number not
// recorded goes back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layouts/kit/Transporte.h"
#include "layouts/nota_avulsa/Avulsa.h"

void ImprimeNotaAvulsaVastrel(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaPomvel(ui::Component* AOwner, print::TRDprint* RDprint);
void ImprimeNotaAvulsaGrindel(ui::Component* AOwner, print::TRDprint* RDprint);

namespace layouts::avulsa::grupo {

// A field of a member's form: its place and column (a field without one is composed by the
// form), the first characters it keeps (0: all), whether its accents are removed, its font
// (normal: the job's own).
// A header field may be on the invoice's first form only, or on the further ones only.
enum class TForma { Todas, Primeira, Continuacao };
struct TCampoGrupo {
    TCampo campo;
    int corte = 0;
    bool semAcentos = false;
    print::TTipoFonte fonte = print::normal;
    TForma forma = TForma::Todas;
};
// The table in its order, the fields of the form it prints on (`continuacao`: a further
// one): each as `compoe` answers, else from its column (in its format, where it has one);
// nothing for a field with neither.
using TCompoe = std::function<std::optional<std::string>(const TCampo& campo)>;
void ImprimeMapa(print::TRDprint& job, const std::vector<TCampoGrupo>& mapa, const TLinha& nota, const TCompoe& compoe,
                 bool continuacao = false);
std::vector<TCampo> CamposMapa(const std::vector<TCampoGrupo>& mapa);

// One invoice on its forms: its header row, the customer as the group names it and the
// number it prints under.
struct TNotaGrupo {
    print::TRDprint& job;
    const TLinha& nota;
    TLinha cliente;  // Q_ClienteVastrel
    std::int64_t numero = 0;
    bool sequencia = false;  // numbered from the sequence: its titles are renamed after it
};

// What a member's item area varies. Rows are the rows printed.
struct TRegraCorpo {
    int porPagina = 0;      // body lines a form holds (one less after the amount brought)
    int primeiraLinha = 0;  // the first item's row, on every form
    int colunaDescricao = 0, larguraDescricao = 0;  // the description's pieces, at most five
    int colunaObservacao = 0;
    bool observacaoSemAcentos = false;
    TRegraTransporte transporte;  // the carried and brought lines, the boxes of a form left
    // Pomvel: goods ('P') count in the item area; services ('S') print in an area of their own
    // from `primeiraServico` (`continuacaoServico` on a further form), which is full past
    // `limiteServico`.
    bool servicos = false;
    int primeiraServico = 0, continuacaoServico = 0, limiteServico = 0, colunaServico = 0;
    // An item line's fields but its description.
    std::function<void(const TLinha& item, int linha)> item;
    // On a full form: what it prints before `Novapagina` and the next form's header.
    std::function<void()> antesDaQuebra, depoisDaQuebra;
};

// The item area of one invoice: the lines, their pieces and the product's remark below
// them, carried over further forms as the form's `VerificaQuebraPagina` says.
class TCorpoGrupo {
public:
    TCorpoGrupo(print::TRDprint& job, const TRegraCorpo& regra, std::vector<TLinha> itens);
    void Imprime();
    bool Lote() const { return lote_; }  // a line of a batch-controlled material with a remark
    double Produtos() const { return produtos_; }
    double Servicos() const { return servicos_; }
    // The rows the item area takes: each line, its further pieces and its remark's rows.
    int Linhas() const { return linhas_; }
    int Paginas() const { return paginas_; }

private:
    void VerificaQuebraPagina();
    void Linha(const std::string& texto, int coluna, print::TTipoFonte fonte);
    void Servico(const TLinha& item);

    print::TRDprint& j_;
    const TRegraCorpo& r_;
    std::vector<TLinha> itens_;
    TTransportador transporte_;
    int linhas_ = 0, linha_ = 0, linhaServico_ = 0, naPagina_ = 0, deslocamento_ = 0, paginas_ = 1;
    bool transportar_ = false, lote_ = false;
    double produtos_ = 0, servicos_ = 0;
};

// A member's layout on the group's run.
struct TLayoutGrupo {
    std::string nome;
    TGeometria geometria;  // its lines per inch are the job's
    std::vector<TCampo> campos;  // checked against the header query when it loads
    // Numbered only while `controla_formulario` reads 0 (else it keeps its own number).
    bool peloFormulario = false;
    std::function<void(TNotaGrupo&)> imprime;
};
// The whole run of key 0 on one job: set-up (cancelled: the silent abort before anything is
// drawn), each invoice's number, its form, the recording once the job printed.
void ImprimeGrupo(print::TRDprint* job, const TLayoutGrupo& layout);

TLayoutGrupo Vastrel();
TLayoutGrupo Pomvel();
TLayoutGrupo Grindel();

// The packaging declaration in the seven pieces the form prints one under the other (the
// second on after a blank), its fourth sentence the installation's (`layouts::vastrel::TAjustes`).
std::vector<std::string> Declaracao(const std::string& devolucao);

// The group's shared blocks.
std::string DocumentoGrupo(const TLinha& nota);  // a company's mask for 'J', a person's else
std::string InscricaoGrupo(const TNotaGrupo& n);  // as the database formats it
// The instalments, under the names the recording gives them when it renames them.
std::vector<TLinha> TitulosGrupo(const TNotaGrupo& n);
// The invoice's lines in the order they were typed.
std::vector<TLinha> ItensGrupo(std::int64_t nota);
// Vastrel's item line but its description (pomvel's too).
void ItemGrupo(print::TRDprint& job, const TLinha& item, int linha);
// The workstation's time of day in the module's format.
std::string HoraGrupo();
// The number as the foot of a form left prints it: its digits, the last six of a longer one.
std::string NumeroRodape(std::int64_t numero);

}  // namespace layouts::avulsa::grupo

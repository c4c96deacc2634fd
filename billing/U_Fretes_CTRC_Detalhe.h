#pragma once
// "Detalhes Fretes" (TF_Fretes_CTRC_Detalhe): the record editor of one road
// freight bill of the list. Proposes the number and series of a new bill,
// fills parties, vehicle and route from the registers, values the freight
// from the price table and the weight, totals the composition and its ICMS,
// derives the CFOP from the parties' states, checks the bill when it is
// saved (a number another bill of the company holds is refused), and lists
// the bill's transported invoices.
#include "frame/C_DetailGrid2.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QMap>
#include <optional>

class QLabel;

namespace zelta::ui {
class DataGrid;
class DBEdit;
class DBCheckBox;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class PageControl;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista);
    ~TF_Fretes_CTRC_Detalhe() override;

    void FormShow(QObject* sender) override;
    // The confirmations are asked first, then the row is saved.
    void Grava() override;

    // The number a new bill of the company gets (1 when the proposal has no row).
    static QVariant PropoeNumero(int empresa, const QVariant& controlaCtrcEmpresa, const QVariant& utilizaCte,
                                 const QVariant& ambienteCte);

    // Why the bill cannot be saved: the message, its page and field, and
    // whether it is an error (else information).
    struct Recusa {
        QString mensagem;
        int pagina = 0;
        QString campo;
        bool erro = false;
    };
    // The save checks in their order (the confirmations excluded).
    std::optional<Recusa> ChecaGravacao();

    // The composition's totals from the fields.
    void Calcula_Total();
    // The freight value from the weight and the price per ton.
    void CalculaValorFrete();
    // The ICMS from the base and the rate.
    void AliquotaExit();
    // The CFOP of the parties' states; a message and nothing else when one is missing.
    void Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente, const QString& UF_Destinatario);
    void RemetenteExit();
    void DestinatarioExit();
    void NaturezaCargaExit();
    void PrecoFreteExit();
    void DataEmissaoExit();
    // The consignee's name and documents, and its address on a new row or a new consignee.
    void ConsignatarioExit();
    // The carrier's and the driver's names.
    void TransportadoraExit();
    void MotoristaExit();
    // "Pr. Rural" shows the property field (cleared when the box is cleared).
    void RuralRemetenteClick();
    void RuralDestinatarioClick();
    // The property's name, city, UF and documents in the party's place.
    void PropriedadeRemetenteExit();
    void PropriedadeDestinatarioExit();
    // An unknown plate state is refused; the cities fill their names.
    void UfPlacaExit();
    void CidadePlacaExit();
    void CidadeColetaExit();
    void CidadeEntregaExit();
    // The search of a lookup button: the chosen code into its field, then the field's exit.
    void Pesquisa(const QString& botao);
    // "Condições Especiais de Transpoortes": the keeping line of the transported goods.
    void B_CondicoesEspeciaisClick();
    // The vehicle's description, brand and plates from the equipment register
    // (its fields locked then); an unknown vehicle is refused and stays editable.
    void VeiculoExit();
    // The reduced rate is typed only for a tax situation with a reduction.
    void SituacaoTributariaExit();
    // The company's default observation as a new line, when the memo has room.
    void B_InsereObservacaoClick();
    // Vehicle fields typed (true) or taken from the register (false).
    void HabilitaBotoesVeiculo(bool habilita);

    // Transported invoices: add (saving a bill being typed first), change, delete.
    void B_AdicionaClick();
    void B_AlteraNotaClick();
    void B_ExcluiNotaClick();
    void AbreNotas();

    // The price per ton of the chosen price (0 when none).
    core::Decimal Valor_Frete;
    bool InicForm = false;
    QVariant v_old_id_preco_frete, v_old_natureza_carga, v_new_natureza_carga;

    ui::PageControl* PageControl1 = nullptr;
    QMap<QString, ui::DBEdit*> campos;
    ui::DBMemo* DBMemo1 = nullptr;
    QMap<QString, ui::DBRadioGroup*> grupos_;
    QMap<QString, ui::SpeedButton*> botoes;
    ui::DBCheckBox *cbRuralRemetente = nullptr, *cbRuralDestinatario = nullptr;
    QLabel *lblNomeRemetente = nullptr, *lblEnderecoRemetente = nullptr, *lblCidadeRemetente = nullptr,
           *lblUfRemetente = nullptr, *lblCnpjRemetente = nullptr, *lblIeRemetente = nullptr,
           *lblNomeDestinatario = nullptr, *lblCnpjDestinatario = nullptr, *lblIeDestinatario = nullptr,
           *lblNatureza = nullptr, *lblPreco = nullptr, *lblValorTonelada = nullptr;

    // The code lists of the insurance's party and the unit of measure.
    db::Query Q_ResponsavelSeguro, Q_UnidadeMedida;
    db::DataSource DS_ResponsavelSeguro{QStringLiteral("DS_ResponsavelSeguro"), &Q_ResponsavelSeguro};
    db::DataSource DS_UnidadeMedida{QStringLiteral("DS_UnidadeMedida"), &Q_UnidadeMedida};
    QMap<QString, ui::DBLookupComboBox*> listasCodigo;

    db::Query Q_FreteCTRCNota;
    db::UpdateSQL UpdFreteCTRCNota{QStringLiteral("UpdFreteCTRCNota")};
    db::DataSource DS_FreteCTRCNota{QStringLiteral("DS_FreteCTRCNota"), &Q_FreteCTRCNota};
    ui::DataGrid* DBGridNotas = nullptr;
    ui::SpeedButton *B_Adiciona = nullptr, *B_AlteraNota = nullptr, *B_ExcluiNota = nullptr,
                    *B_InsereObservacao = nullptr, *B_CondicoesEspeciais = nullptr;
    TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

private:
    void montaTela();
    void LigaPesquisas();
    // The party's property shown in the sender's labels, or false when there is none.
    bool MostraPropriedade(const QVariant& id, bool remetente);
    bool editando() const;
    // Shows or hides a party's property field; `limpa` clears it when the box is clear.
    void MostraRural(bool remetente, bool limpa);
    void BeforePost(db::DataSet& d);
    // Asks what the save needs confirmed; aborts on a No.
    void PerguntasDaGravacao();
    void OnCommitFrete(bool exclusao);
    db::Field& campo(const char* nome) const;
    core::Decimal decimal(const char* nome) const;
    QVariant parametro(const char* coluna) const;
    TF_Fretes_CTRC* lista_;
};

} // namespace zelta

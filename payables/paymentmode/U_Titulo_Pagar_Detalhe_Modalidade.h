#pragma once
#include "frame/C_DetailGrid2.h"
#include "payables/paymentmode/U_LeitorCodBar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <vector>
#include <QString>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class DataGrid;
class PageControl;
class SpeedButton;
class TabSheet;
} // namespace zelta::ui

namespace zelta {

class TF_Titulo_Pagar_Detalhe;
struct EscolhaModalidade;
struct RegrasListaBanco;

// "Modalidade de Pagamento": the record editor of one payment mode of a
// payable title, the current row of the title detail's Q_Titulo_Modalidade.
// The detail creates it once and keeps it. One tab per paying bank, only the
// row's bank tab visible; inside it the sub-tab of the modality (credit,
// slips, taxes, vehicle taxes, bills with barcode, PIX) with the panels,
// captions and enabled items the bank's rules give it (ControlaAbasPorBanco).
// Saving runs Banrisul's PIX checks first, on every save path, then the
// record editor's transaction; the title detail's checks run in the post.
class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TF_Titulo_Pagar_Detalhe* detalhe);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // The setup dialog of the reader's port.
    void B_LeitorClick();
    // A line the reader sent: into the code edit of the paying bank and modality.
    void ComDataPacketLeitorPacket(const QString& pacote);
    // The lights and their labels follow the port's connection.
    void ComLedChange(bool ligado);

    // The slip-field grid (Q_Grid over Upd_Grid, cached), the paying company,
    // and the four per-bank lists of the banks whose modalities come from the database.
    db::Query Q_Grid;
    db::UpdateSQL Upd_Grid;
    db::DataSource DS_Grid;
    db::Query Q_EmpresaLocal;
    db::Query Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto;
    db::DataSource DS_ModalidadePagFor, DS_FinalidadeDocPagto, DS_CompTipoServicoPagto, DS_FinalidadeTedPagto;

    // The barcode reader: the workstation's settings row, the port and the
    // settings it was last opened with (the setup button's last for the window's life).
    db::Query Q_ParametroPerifericos;
    std::unique_ptr<PortaLeitor> ComPortLeitor;
    ConfiguracaoLeitor configuracaoLeitor;

    ui::SpeedButton *B_AtualizaCadForn = nullptr, *B_Leitor = nullptr;
    ui::SpeedButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;
    ui::DBText* DBText2 = nullptr;
    ui::PageControl* PageControl1 = nullptr;

    // The paying bank's layout: "CNAB 240" puts bank 237 on its CNAB 240 tab.
    QString leiaute_pagfor;
    // The supplier bank for which a default barcode type was last applied.
    double NovoCodBanco = 0;

    // A control of the window by its name; null when there is none.
    template <class T = QWidget>
    T* Controle(const QString& nome) const {
        return qobject_cast<T*>(controles_.value(nome));
    }
    // The tab of a paying bank (237 by the layout); null for a bank without one.
    ui::TabSheet* AbaBanco(int banco, const QString& leiaute) const;
    // The sub-page control of a bank tab.
    ui::PageControl* PaginasBanco(ui::TabSheet* aba) const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Banrisul's PIX checks, then the record editor's save.
    void Grava() override;
    void B_GravaClick(QObject* sender) override;

    // Shows only the tab of the row's paying bank and applies its rules.
    void MostraTabBanco();
    // Reopens the four per-bank lists for the row's paying bank.
    void AbreListasModalidadeBanco();
    // The sub-tab, panels, captions and enabled items by bank, layout and
    // modality, then the favoured party, payer and drawer of a new row.
    void ControlaAbasPorBanco();
    // A 47-digit typed line as the 44-digit slip barcode; no check is made.
    static QString LinhaDigitavelParaCodigoBarras(const QString& linha);

    // What the fixed lists built at creation hold (query texts over DUAL).
    const QString& SqlFilialCitiBank() const { return SQL_FilialCitiBank; }
    const QString& SqlTipoDocUnb() const { return SQL_TipoDocUnb; }
    const QString& SqlBoleto() const { return SQL_Boleto; }

    // Routines of the modality, slip, PIX, reader and lookup features that
    // the frame already calls at its places; each does nothing until its
    // feature is built.
    void DefineModalidadeBB();
    void MontaGradeCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    void ControlaEdicaoCodigoBarraTributo(const QString& modo);
    void dbeFilialCitiBankExit();
    void DBEdit19Exit();
    void edBancoExit();
    void DBEdit13Exit();
    // The record's PIX key by its kind: refused with the check's message
    // (Abort), else rewritten in upper case.
    void DBM_chave_pixExit();
    // The key's longest length for a kind ("01".."05", or none).
    static int TamanhoChavePix(const QString& tipo);
    // The message that refuses a key of that kind; none for a key that passes.
    static std::optional<QString> RecusaChavePix(const QString& tipo, const QString& chave);
    // Banrisul's key kind: a key other than bank data locks the payee's account.
    void TipoChaveBanrisulClick();
    // Copies the payee's account, or the PIX key of a PIX mode, into the supplier registry.
    void B_AtualizaCadFornClick();
    void AbreLeitorCodBar();
    void ControlaAbasBanrisul();
    void AjustaCamposBanrisul();
    void ControlaAbasSafra();
    void AjustaCamposSafra();
    void ControlaAbasSofisa();
    void AjustaCamposSofisa();
    void ControlaAbasSicoob();
    void AjustaCamposSicoob();
    // The supplier-bank and barcode-type exits of the four banks above.
    void LigaBancosFornecedorLista();
    // The credit sub-tabs' supplier-bank exits of the other banks.
    void LigaBancosFornecedorCredito();
    // The lookups: the paying bank, the supplier banks, barcode types,
    // payment codes, the branch, and the bank registry buttons.
    void LigaPesquisas();
    // Leaving the paying bank: the supplier's bank proposed, the bank's name
    // and layout; a bank the firm does not pay through is refused.
    void DBEdit2Exit();
    // Leaving a slip sub-tab's barcode type (by the sub-tab's suffix): its
    // name for the slip's bank and the field grid; no bank is refused.
    void TipoCodBarExit(const QString& sufixo);
    // Leaving a fixed-list bank's slip bank: its name, and the bank's default
    // barcode type when the bank changed or no type is set.
    void BancoBoletoExit(const QString& sufixo);
    // Leaving a tax payment code: its parameter's id and description.
    void CodigoPagamentoExit(QWidget* campo, bool hsbc);
    // The shared search over `sql`: the chosen row's column, null when cancelled.
    QVariant AbrePesquisa(const QString& sql, int coluna, bool palavra, const QVariant& bancoFornecedor = {});
    // The whole name of the control a bank's tab makes for `chave`, by the
    // screen's suffix; throws when the tab makes no such control.
    static QString NomeControle(const QString& sufixo, const QString& chave);
    // The same, empty when the bank's tab makes no such control.
    static QString NomeControleSe(const QString& sufixo, const QString& chave);
    // The screen's suffix of the control named `nome` made for `chave`; empty when none is.
    static QString SufixoControle(const QString& nome, const char* chave);
    // The control a bank's tab makes for `chave`: the rules ask for a bank's
    // controls only through here, so every name they use is in the table.
    QWidget* ControleBanco(const QString& sufixo, const char* chave) const {
        return Controle(NomeControle(sufixo, QString::fromLatin1(chave)));
    }
    // Every name of that table, as the tabs make them.
    static QStringList NomesControles();
    // The names the tabs make for `chave`, screen by screen.
    static QStringList NomesControles(const char* chave);
    // The registry's name of a bank number; empty when there is none.
    static QString NomeBanco(const QString& codigo);

    // Leaving a slip's code edit: its length and check digits, when the
    // modality pays a slip; leaving a bill's barcode: its split into the row.
    void CodigoBoletoExit(QLineEdit* e);
    void CodigoBarraContasExit(QLineEdit* e);
    // Leaving a typed-line block of a bill: its count and digit; the fourth
    // block makes the barcode.
    void BlocoLinhaDigitavelExit(ui::DBEdit* e);
    // Fills the record from the slip code by the layout of its barcode type.
    void SetarCodBarraBoleto();
    // The bank's default barcode layout type; 0 when it has none.
    static int RetornaTipoCodBarPadrao(int banco);

    // The last modality a code-list bank's field rule wrote defaults for.
    QString V_ModalidadePagamento;

private:
    friend struct EscolhaModalidade;
    friend struct RegrasListaBanco;
    struct RegrasListaBanco;
    // Writes a column of the row being edited or inserted when its value
    // changes; an empty value empties it. A browsed row is left alone.
    void Escreve(const QString& coluna, const QVariant& valor);
    void EsvaziaColunas(const QStringList& colunas);
    // "COLUMN=value" pairs separated by blanks.
    void EscreveValores(const char* pares);
    // The payee's bank number and its name from the registry.
    void BancoFavorecido(int banco);
    QVariant CampoFornecedor(const char* coluna) const;
    // The modality's defaults and emptied fields by the bank's list, then the screen.
    void AplicaEscolha(int banco, const QString& codigo);
    void BancoSantander();
    void LigaEscolhas();
    void CamaraCompensacaoClick();
    void MontaTela();
    void MontaAbaBanco(int indice);
    void LigaEventos();
    void LigaChavesPix();
    void LigaLeitor();
    void ExecutaSaida(QWidget* campo);
    void LigaF3(QWidget* campo, QAbstractButton* botao, int condicao);
    void PesquisaCodigo(QWidget* campo, const char* coluna, const QString& sql, int resultado, bool palavra,
                        bool texto);
    void LigaCodigosBarra();
    ui::DBRadioGroup* LayoutDoCodigo(QLineEdit* e) const;
    QLineEdit* EditCodigoBoleto() const;
    ui::DBRadioGroup* LayoutBoletoBanco() const;
    bool gradeMontando_ = false;
    // The paying bank whose tab MostraTabBanco last showed.
    int bancoExibido_ = -1;
    QDate EmissaoTitulo() const;
    // The clerk picked a modality in a bank's combo: code and description into the row.
    void EscolheModalidade(int banco, const QString& texto);
    void EscolheModalidadeLista(QWidget* combo);
    // Sub-tabs of the two banks whose pages the show itself sets.
    void MostraPagforNaExibicao(const QString& modalidade);
    void MostraHSBCNaExibicao(const QString& modalidade);
    // Locks the payee data of a title paying someone other than its supplier.
    void TravaFavorecido(bool trava);
    // The bank rules of ControlaAbasPorBanco, one per bank.
    void RegrasBB(const QString& m);
    void RegrasSantander(const QString& m);
    void RegrasItau(const QString& m);
    void RegrasReal(const QString& m);
    void RegrasUnibanco(const QString& m);
    void RegrasPagfor(const QString& m);
    void RegrasBradesco(const QString& m);
    void RegrasCitibank(const QString& m);
    void PadroesFavorecido();
    QWidget* Registra(QWidget* controle);
    db::DataSet& Linha() const;
    bool Inserindo() const;
    int BancoLinha() const;
    bool Cnab240() const { return leiaute_pagfor == QLatin1String("CNAB 240"); }

    TF_Titulo_Pagar_Detalhe* detalhe_;
    QHash<QString, QWidget*> controles_;
    bool controlesDesligados_ = false;
    bool favorecidoTravado_ = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> estadosAntes_;
    QString SQL_TipoDocUnb, SQL_FilialCitiBank, SQL_Boleto;
};

} // namespace zelta

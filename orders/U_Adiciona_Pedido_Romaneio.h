#pragma once
#include "frame/C_Form5.h"
#include "frame/ClienteInadimplente.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QCheckBox>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <functional>
#include <optional>

namespace zelta::ui {
class DataGrid;
class DateEdit;
class GridColumn;
} // namespace zelta::ui

namespace zelta {

class TF_DigitacaoPedido;
namespace romaneio {
enum class Janela;
}

// "Adiciona Pedido ao Romaneio": the closed orders that may still go into a
// shipping load (left, "Pedidos") and the orders of the load being assembled
// in loading order (right, "Romaneio"). The order browser opens it from
// "&Gerar Romaneio"; the list's company, period, team or region and the
// clerk's rights are read from the open browser each time the list is set.
//
// Each operation on the load (add, remove, send) is one unit of work: a
// refused or failing step leaves neither a half-built load nor an empty load
// row behind. An order joins a load only while it still has none; when
// another clerk linked it first, his link stands and the clerk is told.
class TF_AdicionaPedidoRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneio(QWidget* owner = nullptr);
    ~TF_AdicionaPedidoRomaneio() override;

    QString FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    QString clausula_in;
    // The load being assembled, as decimal text; empty when there is none.
    QString sequencial_romaneio;
    int ordem = 0;
    int ordem_carregamento = 0;
    int count = 0;
    // True once a load was picked in the load selection dialog.
    bool existe_romaneio = false;
    // "R": orders grouped by sales region; anything else: by sales team.
    QString vFiltro_digitacao_pedido;
    // The orders of the current add operation, in processing order (no limit).
    QList<double> sequencialPedidosIncluir;

    db::Query Q_Pedidos;
    db::DataSource DS_Pedidos;
    db::Query Q_PedidosEquipe, Q_PedidosRegiao, Q_PedidoEquipeFiltroData, Q_PedidoRegiaoFiltroData;
    db::Query Q_Pedido_Romaneio;
    db::DataSource DS_Pedido_Romaneio;
    db::Query Q_OrdemCarregamento, Q_Marchant, Q_Inverte_Ordem, Q_VerificaRoteirizacao;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;
    ui::SpeedButton* b_Adiciona_Todos = nullptr;
    ui::SpeedButton* b_Adiciona = nullptr;
    ui::SpeedButton* b_Remove_Todos = nullptr;
    ui::SpeedButton* b_Remove = nullptr;
    ui::SpeedButton* b_Sobe = nullptr;
    ui::SpeedButton* b_Desce = nullptr;
    ui::SpeedButton* b_enviar = nullptr;
    ui::SpeedButton* b_Romaneio = nullptr;
    QCheckBox* chkMeusPedidos = nullptr;
    QGroupBox* rdgNomeSocialRazaoSocial = nullptr;
    QRadioButton* rdgNomeFantasia = nullptr;
    QRadioButton* rdgRazaoSocial = nullptr;
    QCheckBox* CHK_FiltroData = nullptr;
    ui::DateEdit* EDT_DataInicial = nullptr;
    ui::DateEdit* EDT_DataFinal = nullptr;
    ui::SpeedButton* B_Filtrar = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;

    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose);
    void CliqueTitulo(ui::GridColumn* coluna);
    void Q_PedidosBeforeOpen();
    void Q_PedidosAfterOpen();
    void Q_Pedido_RomaneioAfterOpen();
    virtual void Q_Pedido_RomaneioAfterScroll();
    void chkMeusPedidosClick();
    void rdgNomeSocialRazaoSocialPropertiesChange();
    void CHK_FiltroDataClick();
    void B_FiltrarClick();

    // The operations on the load.
    virtual void b_AdicionaClick();
    virtual void b_Adiciona_TodosClick();
    void b_RemoveClick();
    void b_Remove_TodosClick();
    void b_SobeClick();
    void b_DesceClick();
    void b_RomaneioClick();
    void b_EnviarClick();
    void ReposicionaRegistro();
    void VerificaRomaneiosAbertos();

protected:
    TF_AdicionaPedidoRomaneio(QWidget* owner, romaneio::Janela janela);

    // What the twin window does differently.
    virtual void AtribuiParametrosPedidos();
    virtual bool PodeFechar();
    // Links the orders of sequencialPedidosIncluir to the load; `ordemUnica`
    // > 0 gives them all that loading order. Returns how many were linked.
    virtual int IncluiPedidosRomaneio(int ordemUnica = 0);
    virtual void PassosEnvio(double romaneio);

    // Pieces the operations share.
    struct Linha {
        double pedido = 0;
        int posicao = 0;
        bool marchant = false;
    };
    QList<Linha> LinhasPendentes(bool selecionadas);
    QList<int> RegraMarchant(bool selecionadas);
    bool EscolheRomaneio();
    void CriaRomaneio(int linhaReferencia);
    void PerguntaInadimplentes(const QList<double>& ids);
    QVariant BuscaObjetoCustoPedido(double pedido);
    void ValidaRomaneioRoteirizado(double romaneio);
    void HabilitaBotoesRoteirizacao(double romaneio);
    void GravaOrdemCarregamento(double pedido, int ordemCarregamento);
    void RenumeraRomaneio();
    void TotaisRomaneio();
    void AbreRomaneio();
    void ReabreListas();
    void ReabreListasPendentes();
    void FechaRomaneio();
    // Puts the pending rows on the load (see the .cpp); `referencia` < 0: the shown load.
    void AdicionaPedidos(const QList<int>& linhas, int referencia);
    virtual int IncluiAdicionados(bool romaneioMostrado);
    virtual void AjustaOrdemAposAdicionar(bool romaneioMostrado);
    virtual void AoEscolherRomaneio();
    // Takes the orders of `ids` out of the load (the ids through key 0).
    void RetiraPedidos(const QList<double>& ids);
    void RemovePedidos(bool todos);
    double NumeroRomaneio() const;
    bool RomaneioMostrado() const;
    TF_DigitacaoPedido* Navegador() const;

    romaneio::Janela janela_;
    QString tag_;
    // The orders of this operation another clerk put on a load first.
    QStringList jaEmOutroRomaneio_;
    // The answers of the overdue customers' questions, asked before the
    // addition's transaction, by order (empty: left out).
    QHash<double, std::optional<InclusaoRomaneio>> inclusoesPreparadas_;
    int filtrarData_ = 1;
    // The shown load went to the routing system and the clerk may not change it.
    bool travadoRoteirizacao_ = false;
    bool fechando_ = false;
};

// Writes the ids to key 0 of ZELTA.CLAUSULA_IN in batches of at most 1000 and
// runs `passo` after each batch is in place; the key is cleared before each
// batch and after the last.
void PorLotesClausulaIn(const QList<double>& ids, const std::function<void()>& passo);

} // namespace zelta

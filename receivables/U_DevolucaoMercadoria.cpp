#include "receivables/U_DevolucaoMercadoria.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Instrucao_Titulo.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QDate>
#include <QScopeGuard>

namespace zelta {

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

bool TituloDevolucaoEmAndamento() { return F_DevolucaoMercadoria && F_DevolucaoMercadoria->TituloDevolucao; }

QString SqlTitulosAbertosDevolucao() {
    return QStringLiteral(
        "SELECT V.*,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_ATUALIZADO\n"
        "  FROM ZELTA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE (V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
        "   AND V.CODIGO_EMPRESA_LOCAL = decode(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL))\n"
        "   AND ZELTA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n");
}

void B_BaixaTituloClick(QWidget* assistente, const QString& execucao) {
    if (!F_DevolucaoMercadoria) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhuma devolução em andamento."), ui::mtInformation, ui::mbOK);
        return;
    }
    const TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    auto* f = new TF_Recebimento_Titulo(assistente);
    F_Recebimento_Titulo = f;
    const auto libera = qScopeGuard([f] {
        f->devolucao = 0;
        f->free();
    });
    f->devolucao = 1;
    f->execucao = execucao;
    f->devolucao_integral = d.DevolucaoIntegral ? 1 : 0;
    f->UsaEmpresasNoLocal();
    f->SelecionaEmpresa(f->DBLookupComboBox1, 0);
    f->SelecionaEmpresa(f->DBLookupComboBox3, 0);
    f->DataBase->setDate(QDate::currentDate());
    f->ComboBox1->setCurrentIndex(2);
    f->ComboBox1Change();
    f->Edit2->setText(QString::number(d.CodigoCliente));
    f->Label2->setText(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                  QStringLiteral("CODIGO_CLIENTE"), QString(), d.CodigoCliente)
                           .toString());
    const QList<QWidget*> fixos{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase, f->ComboBox1, f->Edit2,
                                f->Edit_Mes,          f->b_cliente};
    for (QWidget* w : fixos) w->setEnabled(false);
    f->showModal();
}

QString SqlTitulosInstrucaoDevolucao() {
    return QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo "
        "Empresa\",\n"
        "       E.CODIGO_ESPECIE \"Especie\", T.DESCRICAO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\n"
        "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data Emissão\",\n"
        "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", NVL(T.ABATIMENTO, 0) ABATIMENTO,\n"
        "       T.NUMERO_TITULO_BANCO, T.SEQUENCIAL_BORDERO \"Borderô\",\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ABERTO\n"
        "  FROM ZELTA_FIN.V_TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO E\n"
        " WHERE E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
        "                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                        WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
}

namespace {

// Both instruction buttons of the wizard: the window in return mode on the
// return's titles, modally, released afterwards.
void abreInstrucao(QWidget* assistente, bool todosPresets, double pedidoTitulos) {
    if (!F_DevolucaoMercadoria) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhuma devolução em andamento."), ui::mtInformation, ui::mbOK);
        return;
    }
    const TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    auto* f = new TF_Instrucao_Titulo(assistente);
    F_Instrucao_Titulo = f;
    const auto libera = qScopeGuard([f] { f->free(); });
    f->devolucao = true;
    f->Q_Titulo.close();
    f->Q_Titulo.sql().setText(d.SqlTitulos.isEmpty() ? SqlTitulosInstrucaoDevolucao() : d.SqlTitulos);
    f->Q_Titulo.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedidoTitulos != 0 ? pedidoTitulos : d.SequencialPedido);
    f->Q_Titulo.open();
    for (QWidget* w : std::initializer_list<QWidget*>{f->ComboBox1, f->ComboBox2, f->B_Pesquisa}) w->setEnabled(false);
    if (todosPresets)
        for (QWidget* w : std::initializer_list<QWidget*>{f->CheckBox1, f->DBLookupComboBox1, f->b_seleciona})
            w->setEnabled(false);
    // The instruction the kind of return takes.
    QVariant codigo;
    const bool classificacao = d.TipoDevolucao == 6 || (d.TipoDevolucao == 0 && d.Classificacao);
    if (todosPresets && classificacao)
        codigo = d.ClassificacaoSemEnvio;
    else if (d.TipoDevolucao == 0 || d.TipoDevolucao == 1)
        codigo = d.ParcialIntegral == 0 ? d.CodigoInstrucaoParcial : d.CodigoInstrucaoIntegral;
    else if (todosPresets && (d.TipoDevolucao == 3 || d.TipoDevolucao == 4))
        codigo = d.CodigoBonificacao;
    else if (todosPresets && d.TipoDevolucao == 8)
        codigo = d.DevolucaoOutraVendaSemEnvio;
    if (!codigo.isNull()) {
        f->Edit_Instrucao->setText(codigo.toString());
        f->Lb_Instrucao->setText(BuscaValor(QStringLiteral("ZELTA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                            QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo)
                                     .toString());
    }
    f->showModal();
}

} // namespace

void B_InstrucaoClick(QWidget* assistente, double pedidoTitulos) { abreInstrucao(assistente, true, pedidoTitulos); }

void SpeedButton6Click(QWidget* assistente, double pedidoTitulos) {
    abreInstrucao(assistente, false, pedidoTitulos);
}

} // namespace zelta

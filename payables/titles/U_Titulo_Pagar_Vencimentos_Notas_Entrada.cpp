#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QTreeView>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The title's origin as the window names it.
const char* const kOrigem =
    "DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas', "
    "'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento')";

QString SqlVencimentos() {
    const QString colunas =
        QStringLiteral(
            "%1 ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO, "
            "T.DATA_VENCIMENTO, T.VALOR, ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, "
            "TRUNC(SYSDATE)) "
            "VALOR_ABERTO, ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO")
            .arg(QString::fromUtf8(kOrigem));
    return QStringLiteral("SELECT /* PRG #7927 */ * FROM (SELECT ") + colunas +
           QStringLiteral(
               "  FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO E "
               " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
               "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO "
               "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA V "
               "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
               "                      AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
               "UNION ALL SELECT ") +
           colunas +
           QStringLiteral(
               "  FROM ZELTA_MAT.VENCIMENTOS_NOTA V, ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO E "
               " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
               "   AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
               "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO) "
               "ORDER BY DATA_EMISSAO, DATA_VENCIMENTO");
}

} // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : TF_Single_Form5(owner),
      Q_VencimentosNotaEntrada(DataBaseName(), QStringLiteral("Q_VencimentosNotaEntrada")),
      DS_VencimentosNotaEntrada(QStringLiteral("DS_VencimentosNotaEntrada"), &Q_VencimentosNotaEntrada) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    Q_VencimentosNotaEntrada.sql().setText(SqlVencimentos());
    Q_VencimentosNotaEntrada.beforeOpen = [this](db::DataSet&) {
        if (db::Parameter* p = Q_VencimentosNotaEntrada.findParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")))
            p->setValue(pb_Sequencial_Nota_Entrada);
    };
    Q_VencimentosNotaEntrada.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_VencimentosNotaEntrada);
    DBGrid1->setReadOnly(true);
    for (auto [campo, titulo, largura] : {std::tuple{"ORIGEM", "Origem", 120},
                                          {"SEQUENCIAL_TITULO_PAGAR", "Chave", 70},
                                          {"CODIGO_ESPECIE", "Espécie", 60},
                                          {"NUMERO_TITULO", "Número Título", 110},
                                          {"DATA_EMISSAO", "Emissão", 80},
                                          {"DATA_VENCIMENTO", "Vencimento", 80},
                                          {"VALOR", "Valor", 100},
                                          {"VALOR_ABERTO", "Aberto", 100},
                                          {"VALOR_LIQUIDADO", "Liquidado", 100}})
        DBGrid1->addColumn(QStringLiteral("DBGrid1") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                           QString::fromUtf8(titulo), largura);
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(900, 360);
    fireCreate();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    Q_VencimentosNotaEntrada.close();
    Q_VencimentosNotaEntrada.open();
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_Single_Form5(detalhe),
      Q_NotaEntradaAnexos(DataBaseName(), QStringLiteral("Q_NotaEntradaAnexos")),
      DS_NotaEntradaAnexos(QStringLiteral("DS_NotaEntradaAnexos"), &Q_NotaEntradaAnexos),
      detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    Q_NotaEntradaAnexos.sql().setText(SqlAnexosNotaEntrada());
    cxGridAnexos = new ui::DataGrid(QStringLiteral("cxGridAnexos"), this);
    cxGridAnexos->setDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosORIGEM"), QStringLiteral("ORIGEM"), QStringLiteral("Origem"),
                            160);
    cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosDESCRICAO"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("Descrição"), 320);
    cxGridAnexos->addColumn(QStringLiteral("cxGridAnexosNOME_ARQUIVO"), QStringLiteral("NOME_ARQUIVO"),
                            QStringLiteral("Arquivo"), 220);
    cxGridAnexos->setToolTip(QStringLiteral("Clique no arquivo para abri-lo"));
    connect(cxGridAnexos->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 2) ui::runGuarded(this, [this] { AbreArquivoAnexo(); });
    });
    ClientLayout()->addWidget(cxGridAnexos, 1);
    resize(760, 320);
    fireCreate();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreArquivoAnexo() {
    if (!Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    const QString sql = SqlArquivoAnexoNotaEntrada(Q_NotaEntradaAnexos.fieldByName("TIPO").asString());
    const QString caminho = detalhe_->CopiaAnexo(sql, Q_NotaEntradaAnexos.fieldByName("ID_ANEXO").value());
    if (caminho.isEmpty()) return;
    if (!AbreArquivo(caminho))
        throw Exception(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(CopiasAnexos::NomeSeguro(caminho)));
}

} // namespace zelta

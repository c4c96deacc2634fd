// The entry category of the NF-e 3.10 / CT-e 2.00 window: none of the
// category's flags, panels or column switches. The rows are built at the
// first accepted category and built again under any other one, so that what
// the save remembers is mapped under the category it is stored with.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::saidaCategoriaSemFlags() {
    const QString texto = edt_CategoriaEntrada->text().trimmed();
    lblCategoria->setText(BuscaValor(QStringLiteral("ZELTA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_CATEGORIA"), QString(), texto)
                              .toString());
    const double categoria = TextoParaNumero(texto, 0);
    if (categoria > 0) {
        if (old_Categoria == 0 || categoria != old_Categoria || construcaoFalhou_) {
            q_CategoriaEntrada.close();
            q_CategoriaEntrada.open(
                QStringLiteral("SELECT /*PRG #1766*/ C.CODIGO_CATEGORIA SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO, "
                               "NVL(C.RELACIONAR_DOCUMENTOS, 0) RELACIONAR_DOCUMENTOS, NVL(C.DEVOLUCAO, 0) DEVOLUCAO, "
                               "NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO "
                               "FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.CODIGO_CATEGORIA = :CATEGORIA"),
                {{QStringLiteral("CATEGORIA"), categoria}});
            if (q_CategoriaEntrada.isEmpty()) {
                // The rows of the category accepted before stay as they were.
                q_CategoriaEntrada.close();
                if (old_Categoria > 0) {
                    q_CategoriaEntrada.open({{QStringLiteral("CATEGORIA"), old_Categoria}});
                }
                edt_CategoriaEntrada->setFocus();
                const QString texto = QStringLiteral("Categoria de entrada não cadastrada");
                if (ImportacaoEmLote) throw Exception(texto);
                ui::Dialogs::messageBox(geracao_.avisosAposNumero ? QStringLiteral(" - ") + texto : texto,
                                        QStringLiteral(".:: Informação ::."), ui::MB_ICONINFORMATION | ui::MB_OK);
                zelta::abort();
            }
            SetSeqCategoriaEntrada(categoria);
            if (RxMemoryData.state() != db::State::Browse) RxMemoryData.cancel();
            RxMemoryData.emptyTable();
            // The order numbers the items named come again with the rows.
            RxMemoryOrdemCompra.emptyTable();
            construcaoFalhou_ = true;
            old_Categoria = categoria;
            buscaDeParaCategoria();
            construcaoFalhou_ = false;
            atualizaMemoOrdemCompra();
        }
        // The titles follow the category typed, at every exit.
        geraTitulosAutomaticos();
    }
    atualizaHintPreenchimento();
    // The automatic mode stays as the opening left it; only its columns follow.
    HabilitaDesabilitaColunasImpostoAuto();
}

} // namespace zelta

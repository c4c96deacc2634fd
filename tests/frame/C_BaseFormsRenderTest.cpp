/*
 * Draws a list window and a record editor with real rows and checks one pixel near the top right
 * corner of each, where the white tool bar must show. The list is shown directly, while the editor
 * is drawn from inside the handler that answers its modal run.
 */
#include "tests/frame/BaseFormsDemo.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

namespace zelta::test {
namespace {

// The window as drawn; kept as PNG in ZELTA_SCREENSHOT_DIR when that is set,
// so a run can be looked at.
QImage desenha(QWidget& janela, const QString& nome) {
    // Handles pending layout and paint events first, so the picture shows the window in its
    // settled state.
    QApplication::processEvents();
    const QImage imagem = janela.grab().toImage();
    const QString pasta = qEnvironmentVariable("ZELTA_SCREENSHOT_DIR");
    if (!pasta.isEmpty()) imagem.save(QDir(pasta).filePath(nome + ".png"));
    return imagem;
}

using BaseFormsLook = FrameTest;

TEST_F(BaseFormsLook, ListAndEditorDrawTheirWhiteToolBarOverTheirControls) {
    insereEstados(db);
    ListaEstados5 lista;
    showActive(lista);
    lista.DBGrid1->columns()[1]->setSortOrder(Qt::AscendingOrder);
    const QImage imagemLista = desenha(lista, "lista_estados");
    ASSERT_FALSE(imagemLista.isNull());
    EXPECT_EQ(imagemLista.pixelColor(lista.width() - 3, 3), QColor(Qt::white)) << "the strip above the buttons";

    insereIntegracoes(db);
    ListaIntegracoes integracoes;
    integracoes.Q_Api.open();
    EditorIntegracao5 editor(&integracoes.DS_Api);
    // Queued before AlteraRegistro, which shows the editor; the click on B_Sair closes it so that
    // the call can return.
    runner.expectForm<EditorIntegracao5>([](EditorIntegracao5& f) {
        const QImage imagem = desenha(f, "editor_integracao");
        EXPECT_FALSE(imagem.isNull());
        EXPECT_EQ(imagem.pixelColor(f.width() - 3, 3), QColor(Qt::white));
        click(f, "B_Sair");
    });
    editor.AlteraRegistro(integracoes.Q_Api);
}

} // namespace
} // namespace zelta::test

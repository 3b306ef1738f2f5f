#pragma once
// Registers every stored class of a project file that this layer and the ones below it
// declare: the project row, the image record, and the sub-project classes with the page
// model they hold. Runs once per process.

class ProjectRecords {
 public:
  static void Register();
};
